// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Keys as the program takes them. A key is described by the key and its modifiers, not
// the text a key event carries: that differs between platforms (a synthetic Ctrl+V
// carries "v" and a real one 0x16, Delete carries 0x7F on X11). Everything else that can
// put text into a line edit (Shift+Insert, the context menu, the X11 selection on a
// middle click, drag and drop, input methods) is told to the program as the box's new
// text, and the box shows what the program keeps, as the page's does.
#pragma once

#include "core/answer_keys.hpp"

class QKeyEvent;

namespace talsmedja {

// The key as the program's key table takes it.
KeyChord chordOf(const QKeyEvent& event);

} // namespace talsmedja
