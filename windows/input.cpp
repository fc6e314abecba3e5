// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/input.hpp"

#include "core/forms.hpp"
#include "windows/answer_box.hpp"
#include "windows/form.hpp"
#include "windows/parts.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>

namespace talsmedja {
namespace {
std::string nameOf(const QObject& object) {
    return object.objectName().toStdString();
}
} // namespace

Input::Input(InputHost host) : host_(std::move(host)) {
    qApp->installEventFilter(this);
    // The toolkit's own focus moves (a control it hid or disabled), so that the program
    // knows where the focus is when the window is active again.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (Form* form = formOf(now); form && !host_.drawing()) {
            host_.program.focusMoved(form->kind(), controlOf(*form, now));
        }
    });
}

Input::~Input() {
    qApp->removeEventFilter(this);
}

// Every control of a form reports to the program, by its name: buttons when clicked,
// option buttons when chosen, check boxes when clicked, text boxes when the pupil changes their
// text, and the box that takes answers when its check turns text away.
void Input::bind(Form& window) {
    const WindowKind kind = window.kind();
    for (auto* button : window.findChildren<QPushButton*>()) {
        QObject::connect(button, &QPushButton::clicked, this, [this, kind, button] {
            host_.carryOut(host_.program.clicked(kind, nameOf(*button)));
        });
    }
    for (auto* option : window.findChildren<QRadioButton*>()) {
        QObject::connect(option, &QRadioButton::toggled, this, [this, kind, option](bool on) {
            if (on && !host_.drawing()) {
                host_.carryOut(host_.program.chose(kind, nameOf(*option)));
            }
        });
    }
    // A check box the pupil clicks has turned itself already; the program turns its own
    // and the window is drawn as the program says.
    for (auto* check : window.findChildren<QCheckBox*>()) {
        QObject::connect(check, &QCheckBox::clicked, this, [this, kind, check] {
            host_.carryOut(host_.program.chose(kind, nameOf(*check)));
        });
    }
    // However text came into a box (a key the program left to it, a paste, a drop, an input
    // method), the program is told the box's new text and keeps what its rules allow; the
    // box is drawn again with that, its cursor where the text put back had it.
    for (auto* box : window.findChildren<QLineEdit*>()) {
        QObject::connect(box, &QLineEdit::textEdited, this, [this, kind, box](const QString& text) {
            const int cursor = box->cursorPosition();
            host_.carryOut(host_.program.typed(kind, nameOf(*box), text.toStdString()));
            if (box->text() != text) {
                const int before = cursor - int(text.size() - box->text().size());
                box->setCursorPosition(std::clamp(before, 0, int(box->text().size())));
            }
        });
    }
}

Form* Input::formOf(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    auto* form = dynamic_cast<Form*>(widget->window());
    return form && host_.window(form->kind()) == form ? form : nullptr;
}

std::string Input::controlOf(const Form& form, QObject* object) const {
    for (QObject* o = object; o && o != &form; o = o->parent()) {
        const std::string name = nameOf(*o);
        if (host_.program.has(form.kind(), name)) {
            return name;
        }
    }
    return {};
}

Input::KeyIdentity Input::identityOf(const QKeyEvent& key) {
    return {&key,
            static_cast<int>(key.type()),
            key.key(),
            static_cast<int>(key.modifiers().toInt()),
            key.nativeScanCode(),
            key.timestamp(),
            key.isAutoRepeat(),
            key.text()};
}

// A key goes to the program, which decides what it does, before the widget it hit.
bool Input::key(QObject* watched, QKeyEvent& key) {
    // A key a widget did not take passes up to the widgets around it, as the same event:
    // the program has seen it already. (A new key may come at the same address, to a
    // widget around the last one's target: what the event carries tells them apart.)
    if (identityOf(key) == lastKey_ && lastKeyTarget_) {
        for (QObject* o = lastKeyTarget_->parent(); o; o = o->parent()) {
            if (o == watched) {
                return false;
            }
        }
    }
    Form* form = formOf(watched);
    if (!form) {
        return false;
    }
    lastKey_ = identityOf(key);
    lastKeyTarget_ = watched;
    const std::string control = controlOf(*form, watched);
    KeyReply reply = host_.program.key(form->kind(), control, chordOf(key));
    host_.carryOut(std::move(reply.effects));
    // A picture pasted where results are read in (a screenshot of a pupil's code): its
    // codes are read, as a picture chosen from a file is.
    const FormControl* box = talsmedja::controlOf(form->kind(), control);
    if (reply.outcome == KeyOutcome::Toolkit && box && box->role == ControlRole::inlet &&
        key.matches(QKeySequence::Paste)) {
        const QMimeData* pasted = QGuiApplication::clipboard()->mimeData();
        if (pasted && pasted->hasImage() && !pasted->hasText()) {
            host_.carryOut(host_.program.codesRead(
                form->kind(), control,
                deskParts().qrCodesIn(qvariant_cast<QImage>(pasted->imageData()))));
            return true;
        }
    }
    if (reply.outcome == KeyOutcome::Erase) {
        if (auto* box = form->findChild<QLineEdit*>(QString::fromStdString(control))) {
            box->backspace();
            host_.carryOut(host_.program.typed(form->kind(), control, box->text().toStdString()));
        }
    }
    return reply.outcome != KeyOutcome::Toolkit;
}

bool Input::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The program decides what a press does: its window becomes active, and a
        // control that takes the focus gets it. Told by the widget the press lands on
        // (none of its children lies under it), not again as the press bubbles up.
        if (Form* form = formOf(watched);
            form && !static_cast<QWidget*>(watched)->childAt(
                        static_cast<QMouseEvent*>(event)->position().toPoint())) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // On a table's cell (its viewport takes the press): the cell, for the program to
            // have the keyboard stand there.
            std::optional<Cell> cell;
            auto* table = qobject_cast<QTableWidget*>(static_cast<QWidget*>(watched)->parent());
            if (table && watched == table->viewport()) {
                if (const QModelIndex index = table->indexAt(at); index.isValid()) {
                    cell = Cell{index.row(), index.column()};
                }
            }
            host_.carryOut(host_.program.pressed(form->kind(), controlOf(*form, watched), cell));
        }
        break;
    case QEvent::KeyPress:
        if (key(watched, *static_cast<QKeyEvent*>(event))) {
            return true;
        }
        break;
    case QEvent::Close:
        // The desktop closed a window (a shortcut, the window manager). The layer
        // never closes its windows this way, so this is the only source. The program may
        // keep it open, and ask first.
        if (Form* form = formOf(watched); form && watched == form) {
            const WindowKind kind = form->kind();
            host_.carryOut(host_.program.closedByDesktop(kind));
            if (host_.program.windows().isOpen(kind)) {
                event->ignore();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace talsmedja
