// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/focus_order.hpp"

#include "core/forms.hpp"

#include <algorithm>

namespace talsmedja {

std::string firstFocus(WindowKind window, const TakesFocus& takesFocus) {
    for (const FormControl& c : formOf(window).controls) {
        if (takesFocus(c.name)) {
            return std::string(c.name);
        }
    }
    return {};
}

std::vector<std::string> tabStops(WindowKind window, const WindowState& state,
                                  const TakesFocus& takesFocus) {
    const auto checked = [&](std::string_view name) {
        const auto it = state.controls.find(name);
        return it != state.controls.end() && it->second.checked.value_or(false);
    };
    std::vector<std::string> stops;
    std::vector<std::string_view> groups; // frames whose options already have their stop
    for (const FormControl& c : formOf(window).controls) {
        if (!takesFocus(c.name)) {
            continue;
        }
        if (c.kind != ControlKind::option) {
            stops.emplace_back(c.name);
            continue;
        }
        if (std::find(groups.begin(), groups.end(), c.parent) != groups.end()) {
            continue;
        }
        groups.push_back(c.parent);
        std::string_view stop = c.name;
        for (const FormControl* o : optionGroup(window, c.name)) {
            if (takesFocus(o->name) && checked(o->name)) {
                stop = o->name;
            }
        }
        for (const FormControl* o : optionGroup(window, c.name)) {
            if (o->name == state.focus) {
                stop = o->name;
            }
        }
        stops.emplace_back(stop);
    }
    return stops;
}

std::string nextTabStop(WindowKind window, const WindowState& state, const TakesFocus& takesFocus,
                        bool backwards) {
    const std::vector<std::string> stops = tabStops(window, state, takesFocus);
    if (stops.empty()) {
        return {};
    }
    const auto at = std::find(stops.begin(), stops.end(), state.focus);
    const std::size_t n = stops.size();
    if (at == stops.end()) {
        return backwards ? stops.back() : stops.front();
    }
    const auto i = static_cast<std::size_t>(at - stops.begin());
    return stops[backwards ? (i + n - 1) % n : (i + 1) % n];
}

std::string optionBeside(WindowKind window, std::string_view option, int step,
                         const TakesFocus& takesFocus) {
    const std::vector<const FormControl*> group = optionGroup(window, option);
    const auto at = std::find_if(group.begin(), group.end(),
                                 [&](const FormControl* c) { return c->name == option; });
    if (at == group.end()) {
        return {};
    }
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    std::ptrdiff_t i = at - group.begin();
    for (std::ptrdiff_t passed = 0; passed < n; ++passed) {
        i = ((i + step) % n + n) % n;
        if (takesFocus(group[static_cast<std::size_t>(i)]->name)) {
            return std::string(group[static_cast<std::size_t>(i)]->name);
        }
    }
    return std::string(option);
}

} // namespace talsmedja
