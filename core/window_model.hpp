// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Which of the program's windows are open, in what order, which one is active, and
// when the program ends. A face creates and destroys the real windows as this says.
#pragma once

#include "core/window_kinds.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace talsmedja {

// Where a kind of window opens, as its form says.
enum class Placement {
    centred,    // on the screen
    besideQuiz, // the division tip, at a fixed spot where it stays readable beside the quiz
};

// "frmLOGIN", "frmRÄKNA", …: the window's name, as its form and the desktop know it.
std::string_view nameOf(WindowKind kind);

Placement placementOf(WindowKind kind);

// The window of that name; none for any other text.
std::optional<WindowKind> windowNamed(std::string_view name);

class WindowModel {
public:
    bool isOpen(WindowKind kind) const;

    // A window of `kind`, not yet open, goes on top of the others.
    void add(WindowKind kind);

    // An open window comes to the top and becomes the active one.
    void activate(WindowKind kind);

    // An open window closes; if it was the active one, none is until the handler ends.
    void remove(WindowKind kind);

    // Every change happens inside an event handler, and handlers nest (opening a
    // window runs its load handler inside the caller's).
    void enterHandler() { ++depth_; }

    // What must happen when a handler returns. Only the outermost one decides: with no
    // window open the program ends; if the active window closed, the topmost open one
    // becomes active again (its activate handler runs, inside a handler of its own).
    struct AfterHandler {
        bool outermost = false;
        std::optional<WindowKind> reactivate;
    };
    AfterHandler leaveHandler();

    // Bottom to top.
    const std::vector<WindowKind>& stack() const { return stack_; }
    std::optional<WindowKind> active() const { return active_; }
    bool ended() const { return ended_; }

private:
    std::vector<WindowKind> stack_;
    std::optional<WindowKind> active_;
    int depth_ = 0;
    bool ended_ = false;
};

} // namespace talsmedja
