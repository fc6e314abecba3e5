// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Keys as the program takes them, and the box that takes answers as the program rules
// it. A key is described by the key and its modifiers, not the text a key event carries:
// that differs between platforms (a synthetic Ctrl+V carries "v" and a real one 0x16,
// Delete carries 0x7F on X11). Everything else that can put text into a line edit
// (Shift+Insert, the context menu, the X11 selection on a middle click, drag and drop,
// input methods) passes the box's validator, which turns away text the program's rule
// refuses and then tells the program what was offered.
#pragma once

#include "core/answer_keys.hpp"

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace talsmedja {

// The key as the program's key table takes it.
KeyChord chordOf(const QKeyEvent& event);

// Guards a box that takes answers: text that arrives other than by a key (the menu's
// paste, the X11 selection, a drop, an input method) passes a check that turns away
// what the program's rule refuses and then hands it to `onRefused`, once the line edit
// has finished its own work. (Every key goes to the program before the box sees it.)
void guardAnswers(QLineEdit& box, std::function<void(const QString&)> onRefused);

} // namespace talsmedja
