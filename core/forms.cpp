// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forms.hpp"

#include <algorithm>

namespace talsmedja {

const WindowForm& formOf(WindowKind window) {
    return formTable()[static_cast<std::size_t>(window)];
}

std::string_view nameOf(WindowKind kind) {
    return formOf(kind).window;
}

Placement placementOf(WindowKind kind) {
    return formOf(kind).placement;
}

std::optional<WindowKind> windowNamed(std::string_view name) {
    for (const WindowForm& form : formTable()) {
        if (form.window == name) {
            return form.kind;
        }
    }
    return std::nullopt;
}

const FormControl* controlOf(WindowKind window, std::string_view name) {
    const auto controls = formOf(window).controls;
    const auto it = std::find_if(controls.begin(), controls.end(),
                                 [&](const FormControl& c) { return c.name == name; });
    return it == controls.end() ? nullptr : &*it;
}

FormSize largestForm(bool teacher) {
    FormSize largest{0, 0, 0, teacher};
    for (const WindowForm& form : formTable()) {
        if (form.forTeacher && !teacher) {
            continue;
        }
        largest.width = std::max(largest.width, form.width);
        largest.height = std::max(largest.height, form.height);
        // (With the teacher's windows, theirs: a pupil's window open over them is a notice.)
        if (teacher && !form.forTeacher) {
            continue;
        }
        for (const FormControl& c : form.controls) {
            if (c.kind == ControlKind::button || c.kind == ControlKind::option ||
                c.kind == ControlKind::check || c.kind == ControlKind::box) {
                largest.leastTarget =
                    largest.leastTarget == 0 ? c.target : std::min(largest.leastTarget, c.target);
            }
        }
    }
    return largest;
}

bool mayTakeFocus(ControlKind kind) {
    return kind == ControlKind::button || kind == ControlKind::option || kind == ControlKind::box ||
           kind == ControlKind::check || kind == ControlKind::table;
}

std::vector<const FormControl*> optionGroup(WindowKind window, std::string_view option) {
    const FormControl* own = controlOf(window, option);
    std::vector<const FormControl*> group;
    if (!own || own->kind != ControlKind::option) {
        return group;
    }
    for (const FormControl& c : formOf(window).controls) {
        if (c.kind == ControlKind::option && c.parent == own->parent) {
            group.push_back(&c);
        }
    }
    return group;
}

} // namespace talsmedja
