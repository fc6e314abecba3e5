// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/answer_box.hpp"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace talsmedja {
namespace {

class AnswerValidator final : public QValidator {
public:
    AnswerValidator(QObject* parent, std::function<void()> refused)
        : QValidator(parent), refused_(std::move(refused)) {}

    State validate(QString& input, int&) const override {
        if (isAnswerText(input)) {
            return Acceptable;
        }
        refused_();
        return Invalid; // the line edit undoes the change
    }

private:
    std::function<void()> refused_;
};

bool typesNothing(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F35;
    }
}

} // namespace

bool isAnswerText(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u',' || u == u'-' || u == u'.')) {
            return false;
        }
    }
    return true;
}

KeyVerdict judgeKey(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (typesNothing(key)) {
        return KeyVerdict::Pass; // Shift+Insert among them: what it pastes meets the validator
    }
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) {
        return KeyVerdict::Refuse;
    }
    if (modifiers & Qt::ControlModifier) {
        // Ctrl with a letter types a control character, judged by its code like any
        // other: Ctrl+H is Backspace (8) and Ctrl+M is Enter (13); the rest, Ctrl+V
        // (22) among them, are no part of an answer.
        switch (key) {
        case Qt::Key_H:
            return KeyVerdict::Erase;
        case Qt::Key_M:
            return KeyVerdict::Mark;
        default:
            return KeyVerdict::Refuse;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        return KeyVerdict::Mark;
    }
    if (key == Qt::Key_Backspace) {
        return KeyVerdict::Pass;
    }
    if (key == Qt::Key_Escape) {
        return KeyVerdict::Refuse; // whether or not the platform gives it a character
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return KeyVerdict::Pass; // a key with no character of its own (media keys and such)
    }
    return isAnswerText(text) ? KeyVerdict::Pass : KeyVerdict::Refuse;
}

AnswerGuard::AnswerGuard(QLineEdit& box, std::function<void()> onMark,
                         std::function<void()> onRefused)
    : QObject(&box), onMark_(std::move(onMark)), onRefused_(std::move(onRefused)) {
    box.setValidator(new AnswerValidator(this, [this] { refusedText(); }));
    box.installEventFilter(this);
}

void AnswerGuard::refusedText() {
    // The validator runs in the middle of the line edit's own work: tell the pupil once
    // that work is done, and only once however often the validator was asked.
    if (refusalPending_) {
        return;
    }
    refusalPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refusalPending_ = false;
            onRefused_();
        },
        Qt::QueuedConnection);
}

bool AnswerGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    switch (judgeKey(*static_cast<QKeyEvent*>(event))) {
    case KeyVerdict::Pass:
        return false;
    case KeyVerdict::Erase:
        static_cast<QLineEdit*>(watched)->backspace();
        return true;
    case KeyVerdict::Mark:
        onMark_();
        return true;
    case KeyVerdict::Refuse:
        onRefused_();
        return true;
    }
    return false;
}

} // namespace talsmedja
