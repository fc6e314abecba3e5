// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/answer_box.hpp"

#include <QKeyEvent>

namespace talsmedja {
namespace {

// The names the web gives keys that type no character (KeyboardEvent.key); the program's
// key table speaks them.
const char* namedKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "Enter";
    case Qt::Key_Backspace:
        return "Backspace";
    case Qt::Key_Escape:
        return "Escape";
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return "Tab";
    case Qt::Key_Delete:
        return "Delete";
    case Qt::Key_Insert:
        return "Insert";
    case Qt::Key_Left:
        return "ArrowLeft";
    case Qt::Key_Right:
        return "ArrowRight";
    case Qt::Key_Up:
        return "ArrowUp";
    case Qt::Key_Down:
        return "ArrowDown";
    case Qt::Key_Home:
        return "Home";
    case Qt::Key_End:
        return "End";
    case Qt::Key_PageUp:
        return "PageUp";
    case Qt::Key_PageDown:
        return "PageDown";
    case Qt::Key_Shift:
        return "Shift";
    case Qt::Key_Control:
        return "Control";
    case Qt::Key_Alt:
        return "Alt";
    case Qt::Key_AltGr:
        return "AltGraph";
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return "Meta";
    case Qt::Key_CapsLock:
        return "CapsLock";
    case Qt::Key_NumLock:
        return "NumLock";
    case Qt::Key_ScrollLock:
        return "ScrollLock";
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F35 ? "F" : nullptr;
    }
}

} // namespace

KeyChord chordOf(const QKeyEvent& event) {
    KeyChord chord;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    chord.ctrl = modifiers & Qt::ControlModifier;
    chord.alt = modifiers & Qt::AltModifier;
    chord.meta = modifiers & Qt::MetaModifier;
    chord.shift = modifiers & Qt::ShiftModifier || event.key() == Qt::Key_Backtab;
    chord.repeat = event.isAutoRepeat();
    const int key = event.key();
    if (const char* name = namedKey(key)) {
        chord.named = name;
    } else if (chord.ctrl && key > 0 && key < 0x7f) {
        // The letter on the key, whatever control character the platform made of it.
        chord.text = QString(QChar(key)).toLower().toStdString();
    } else {
        chord.text = event.text().toStdString(); // empty for media keys and such
    }
    return chord;
}

} // namespace talsmedja
