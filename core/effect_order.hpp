// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What an action had the face do, put in the order a face does it: windows opened and
// closed, then the active window and its focus, then what is copied and the words.
#pragma once

#include "core/effects.hpp"
#include "core/window_model.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// The windows as an action leaves them.
struct ActionEnd {
    const WindowModel& windows;
    std::optional<WindowKind> activeBefore; // the active window as the action began
    std::string_view focus;                 // the focused control of the active window
    // What a window says as the focus enters it (its outer frame's name).
    std::function<std::string(WindowKind)> openingWords;
};

struct InFaceOrder {
    Effects effects;
    // The words of windows that opened behind the active one, which no focus will enter:
    // the active window's focused control carries them.
    std::optional<std::string> heardBehind;
};

InFaceOrder inFaceOrder(Effects done, const ActionEnd& end);

} // namespace talsmedja
