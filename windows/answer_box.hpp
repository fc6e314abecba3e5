// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What may enter the quiz window's answer box: digits, ",", "-" and ".", whichever way
// they come. Keys are judged as they are typed, Ctrl-key combinations by the control
// character they type (so Ctrl+V pastes nothing); everything else that can put text
// into a line edit (Shift+Insert, the context menu, the X11 selection on a middle
// click, drag and drop, input methods) passes the box's validator, which turns away
// any text with another character in it.
#pragma once

#include <QObject>
#include <QStringView>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace talsmedja {

// Whether every character of `text` may stand in an answer (the core's rule).
bool isAnswerText(QStringView text);

enum class KeyVerdict {
    Pass,   // the box handles it as usual: an allowed character, Backspace, a key that
            // types nothing (arrows, Home, End, Delete, Tab, lone modifiers, Shift+Insert)
    Erase,  // Ctrl+H, which types Backspace's character: erase as Backspace does
    Mark,   // Enter, main or keypad, and Ctrl+M: mark the answer, insert nothing
    Refuse, // anything else that types a character: insert nothing, tell the pupil
};

// The character a key types, judged by the core's key table. Decided on the key and
// its modifiers first, the typed text only after: the text a key event carries differs
// between platforms (a synthetic Ctrl+V carries "v", a real one 0x16; Delete carries
// 0x7F on X11).
KeyVerdict judgeKey(const QKeyEvent& event);

// Guards one answer box. `onMark` runs for Enter; `onRefused` runs for a refused key
// at once, and for refused text from any other path as soon as that path has finished.
class AnswerGuard final : public QObject {
public:
    AnswerGuard(QLineEdit& box, std::function<void()> onMark, std::function<void()> onRefused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refusedText();

    std::function<void()> onMark_;
    std::function<void()> onRefused_;
    bool refusalPending_ = false;
};

} // namespace talsmedja
