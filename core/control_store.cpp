// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/control_store.hpp"

#include "core/forms.hpp"

namespace talsmedja {

const WindowState& ControlStore::state(WindowKind window) const {
    static const WindowState closed;
    const auto it = states_.find(window);
    return it == states_.end() ? closed : it->second;
}

WindowState& ControlStore::change(WindowKind window) {
    WindowState& s = states_[window];
    s.revision = revision_ + 1;
    return s;
}

Control& ControlStore::control(WindowKind window, std::string_view name) {
    WindowState& s = change(window);
    const auto it = s.controls.find(name);
    return it != s.controls.end() ? it->second : s.controls[std::string(name)];
}

WindowState& ControlStore::changeNow(WindowKind window) {
    WindowState& s = states_[window];
    s.revision = revision_;
    return s;
}

void ControlStore::open(WindowKind window) {
    states_[window] = WindowState{};
    change(window);
}

void ControlStore::close(WindowKind window) {
    states_.erase(window);
}

const Control* ControlStore::find(WindowKind window, std::string_view name) const {
    const auto& controls = state(window).controls;
    const auto it = controls.find(name);
    return it == controls.end() ? nullptr : &it->second;
}

std::string_view ControlStore::textOf(WindowKind window, std::string_view name) const {
    if (const Control* c = find(window, name); c && c->text) {
        return *c->text;
    }
    const FormControl* form = controlOf(window, name);
    return form ? form->text : std::string_view();
}

bool ControlStore::shows(WindowKind window, std::string_view name) const {
    for (const FormControl* form = controlOf(window, name); form;
         form = controlOf(window, form->parent)) {
        const Control* c = find(window, form->name);
        if (!(c && c->visible ? *c->visible : form->visible)) {
            return false; // hidden, or in a frame that is
        }
    }
    return true;
}

bool ControlStore::checked(WindowKind window, std::string_view name) const {
    const Control* c = find(window, name);
    return c && c->checked.value_or(false);
}

bool ControlStore::enabled(WindowKind window, std::string_view name) const {
    const Control* c = find(window, name);
    return !c || c->enabled.value_or(true);
}

} // namespace talsmedja
