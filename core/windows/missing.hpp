// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the notice that something is missing offers the other windows.
#pragma once

#include "core/window_rules.hpp"

#include <string>
#include <string_view>

namespace talsmedja::windows::missing {

// The notice opens telling `message` in place of its form's. Where it is about a box of an
// open window, it stands beside that box, and the box has the focus once it is read.
void tell(WindowContext& w, std::string message);
void tell(WindowContext& w, std::string message, WindowKind window, std::string_view box);

} // namespace talsmedja::windows::missing
