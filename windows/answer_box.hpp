// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz window's answer box, as the program rules it. Every key goes to the program
// before the box sees it (described by the key and its modifiers, not the text a key
// event carries: that differs between platforms, a synthetic Ctrl+V carries "v" and a
// real one 0x16, Delete carries 0x7F on X11); everything else that can put text into
// a line edit (Shift+Insert, the context menu, the X11 selection on a middle click,
// drag and drop, input methods) passes the box's validator, which turns away text the
// program's rule refuses and then tells the program what was offered.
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

// Guards one answer box. `onKey` hands each key to the program and returns what the box
// does with it; `onRefused` hands text that the validator turned away to the program,
// once the line edit has finished its own work.
class AnswerGuard final : public QObject {
public:
    AnswerGuard(QLineEdit& box, std::function<KeyAction(const KeyChord&)> onKey,
                std::function<void(const QString&)> onRefused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refusedText(const QString& text);

    std::function<KeyAction(const KeyChord&)> onKey_;
    std::function<void(const QString&)> onRefused_;
    bool refusalPending_ = false;
};

} // namespace talsmedja
