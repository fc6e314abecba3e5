// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Each open window's state as the program has set it, over what its form says, and the
// revision a face draws by: every change goes through here, so that a window's revision
// follows what changed in it.
#pragma once

#include "core/window_model.hpp"
#include "core/window_state.hpp"

#include <map>
#include <string_view>

namespace talsmedja {

class ControlStore {
public:
    // Rises as each action ends; a window's state says when it last changed.
    int revision() const { return revision_; }
    // The action in hand is over: what changed in it is told at this revision.
    void advance() { ++revision_; }

    // A window's state, empty for a window not open.
    const WindowState& state(WindowKind window) const;
    // A window's state or one of its controls, to change in the action in hand.
    WindowState& change(WindowKind window);
    Control& control(WindowKind window, std::string_view name);
    // A window changed after the action that changed it was over (the toolkit moved
    // the focus; words heard with its focus): told at the revision as it stands.
    WindowState& changeNow(WindowKind window);
    // A window opens with nothing set; its state goes as it closes.
    void open(WindowKind window);
    void close(WindowKind window);

    // A control as the program has set it, or none where nothing of it is set.
    const Control* find(WindowKind window, std::string_view name) const;
    // A control's text as it shows: the program's, or else its form's.
    std::string_view textOf(WindowKind window, std::string_view name) const;
    // Whether the control shows: neither it nor a frame it lies in is hidden.
    bool shows(WindowKind window, std::string_view name) const;
    // Whether an option button is chosen, or a check box ticked.
    bool checked(WindowKind window, std::string_view name) const;
    bool enabled(WindowKind window, std::string_view name) const;

private:
    std::map<WindowKind, WindowState> states_;
    int revision_ = 0;
};

} // namespace talsmedja
