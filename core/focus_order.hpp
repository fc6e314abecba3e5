// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the keyboard focus goes within a window: where it starts, the order Tab follows
// round the window, and how the arrow keys move it within a group of option buttons.
// Only controls that take the focus now are stops, in the form's order.
#pragma once

#include "core/window_model.hpp"
#include "core/window_state.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

// Whether a control of the window takes the focus now.
using TakesFocus = std::function<bool(std::string_view control)>;

// The first control in the window's order that takes the focus ("" for none).
std::string firstFocus(WindowKind window, const TakesFocus& takesFocus);

// The stops Tab visits, in order. A group of option buttons is one stop: its focused
// option, or else its chosen one, or else its first.
std::vector<std::string> tabStops(WindowKind window, const WindowState& state,
                                  const TakesFocus& takesFocus);

// The stop after the focused control (before it, `backwards`), round the window; ""
// for a window with no stops.
std::string nextTabStop(WindowKind window, const WindowState& state, const TakesFocus& takesFocus,
                        bool backwards);

// The option `step` (1 or -1) places from `option` within its group, round the group,
// passing over options that do not take the focus; "" for a control that is no option.
std::string optionBeside(WindowKind window, std::string_view option, int step,
                         const TakesFocus& takesFocus);

} // namespace talsmedja
