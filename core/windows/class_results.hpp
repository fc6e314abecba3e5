// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the class's results window offers the program: a result read in from outside it.
#pragma once

#include "core/window_rules.hpp"

#include <string>

namespace talsmedja::windows::classResults {

// `text` (a result the program was opened with, or its address changed to) is read into the
// window, as if pasted: the window opens for it, or, open already, reads it in.
void readIn(WindowContext& w, std::string text);

} // namespace talsmedja::windows::classResults
