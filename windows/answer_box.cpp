// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/answer_box.hpp"

#include "core/answer_keys.hpp"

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
    return talsmedja::isAnswerText(text.toUtf8().toStdString());
}

KeyVerdict judgeKey(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (typesNothing(key)) {
        return KeyVerdict::Pass; // Shift+Insert among them: what it pastes meets the validator
    }
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) {
        return KeyVerdict::Refuse; // types an escape sequence or a command, no answer
    }
    // The character the key types, decided on the key and its modifiers first: the
    // text a key event carries differs between platforms.
    char32_t code = 0;
    if (modifiers & Qt::ControlModifier) {
        if (key < Qt::Key_A || key > Qt::Key_Z) {
            return KeyVerdict::Refuse;
        }
        code = static_cast<char32_t>(key - Qt::Key_A + 1); // Ctrl+H is 8, Ctrl+V 22
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        code = 13;
    } else if (key == Qt::Key_Backspace) {
        return KeyVerdict::Pass; // the box erases as it always does
    } else if (key == Qt::Key_Escape) {
        code = 27; // whether or not the platform gives it a character
    } else {
        const QString text = event.text();
        if (text.isEmpty()) {
            return KeyVerdict::Pass; // a key with no character (media keys and such)
        }
        if (text.size() > 1) {
            return isAnswerText(text) ? KeyVerdict::Pass : KeyVerdict::Refuse;
        }
        code = text.front().unicode();
    }
    switch (judgeCharacter(code)) {
    case AnswerKey::Insert:
        return KeyVerdict::Pass;
    case AnswerKey::Erase:
        return KeyVerdict::Erase;
    case AnswerKey::Mark:
        return KeyVerdict::Mark;
    case AnswerKey::Refuse:
        break;
    }
    return KeyVerdict::Refuse;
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
