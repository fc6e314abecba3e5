// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the question before a result is lost offers the other windows.
#pragma once

#include "core/window_rules.hpp"

namespace talsmedja::windows::notHandedIn {

// A way out of a window that would lose a result not handed in: the window it closes, and
// whether the login follows (a new start).
struct Leaving {
    WindowKind closes;
    bool restarts = false;
};

// Where leaving so loses a result not handed in, the pupil is asked first, and the way out
// waits on the answer: true. Else nothing is lost, and the caller goes on its way: false.
bool askFirst(WindowContext& w, Leaving leaving);

} // namespace talsmedja::windows::notHandedIn
