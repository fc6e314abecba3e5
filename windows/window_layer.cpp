// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/window_layer.hpp"

#include "core/speech.hpp"
#include "windows/alternativ.hpp"
#include "windows/answer_box.hpp"
#include "windows/betyg.hpp"
#include "windows/info.hpp"
#include "windows/login.hpp"
#include "windows/look.hpp"
#include "windows/notices.hpp"
#include "windows/platform.hpp"
#include "windows/rakna.hpp"
#include "windows/summa.hpp"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace talsmedja {

namespace {
// A screen reader speaks a notification the moment it shows, wherever the focus is:
// the one way to say something while the focus stays put. (This Qt's change events
// for names and descriptions carry no text a reader can use, and its Alert event never
// reaches AT-SPI.)
constexpr const char* announcerName = "talsmedjaAnnouncer";

QAccessibleInterface* announcerAccessible(const QString&, QObject* object) {
    if (object && object->isWidgetType() && object->objectName() == QLatin1String(announcerName)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

std::string nameOf(const QObject& object) {
    return object.objectName().toStdString();
}
} // namespace

// A new window of `kind`: the one of these window classes that is of that kind.
template <typename... Windows> Form* newWindow(WindowKind kind) {
    Form* form = nullptr;
    (void)((kind == Windows::kind && (form = new Windows)) || ...);
    return form;
}

WindowLayer::WindowLayer(RandomSource& random, std::string separator, std::function<void()> onEnd)
    : program_(random, std::move(separator)), onEnd_(std::move(onEnd)) {
    QAccessible::installFactory(announcerAccessible);
    qApp->installEventFilter(this);
    // The pupil's own focus moves (Tab, arrow keys), so that the program knows where
    // the focus is when the window is active again.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (Form* form = formOf(now); form && !syncing_) {
            program_.focusMoved(form->kind(), controlOf(*form, now));
        }
    });
}

WindowLayer::~WindowLayer() {
    qApp->removeEventFilter(this);
    QAccessible::removeFactory(announcerAccessible);
    // The layer owns every open window (they are top-level widgets without a parent):
    // here, and in sync(), are the only places that delete one.
    for (const auto& [kind, form] : forms_) {
        delete form;
    }
}

Form* WindowLayer::formFor(WindowKind kind) const {
    const auto it = forms_.find(kind);
    return it == forms_.end() ? nullptr : it->second;
}

std::vector<Form*> WindowLayer::openWindows() const {
    std::vector<Form*> open;
    for (const WindowKind kind : program_.windows().stack()) {
        if (Form* form = formFor(kind)) {
            open.push_back(form);
        }
    }
    return open;
}

Form* WindowLayer::active() const {
    const auto kind = program_.windows().active();
    return kind ? formFor(*kind) : nullptr;
}

void WindowLayer::close(Form& window) {
    sync(program_.closedByDesktop(window.kind()));
}

Form* WindowLayer::create(WindowKind kind) {
    Form* form = newWindow<frmLOGIN, frmALTERNATIV, frmRÄKNA, frmSUMMA, frmBETYG, frmFEL, frmFEL2,
                           frmTIPS, frmINFO>(kind);
    applyLook(*form);
    bind(*form);
    return form;
}

// Every control of a form reports to the program, by its name: buttons when clicked,
// option buttons when chosen, text boxes when the pupil changes their text, and the
// answer box's guard when it marks or refuses.
void WindowLayer::bind(Form& window) {
    const WindowKind kind = window.kind();
    for (auto* button : window.findChildren<QPushButton*>()) {
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, kind, button] { sync(program_.clicked(kind, nameOf(*button))); });
    }
    for (auto* option : window.findChildren<QRadioButton*>()) {
        QObject::connect(option, &QRadioButton::toggled, this, [this, kind, option](bool on) {
            if (on && !syncing_) {
                sync(program_.chose(kind, nameOf(*option)));
            }
        });
    }
    for (auto* box : window.findChildren<QLineEdit*>()) {
        QObject::connect(box, &QLineEdit::textEdited, this, [this, kind, box](const QString& text) {
            sync(program_.typed(kind, nameOf(*box), text.toStdString()));
        });
        if (box->objectName() == QLatin1String("txtSvar")) {
            new AnswerGuard(
                *box,
                [this](const KeyChord& chord) {
                    KeyReply reply = program_.keyInAnswerBox(chord);
                    sync(reply.said);
                    return reply.action;
                },
                [this, kind, box](const QString& refused) {
                    sync(program_.typed(kind, nameOf(*box), refused.toStdString()));
                });
        }
    }
}

// Brings the Qt windows in line with the program after everything it does.
void WindowLayer::sync(const Reply& said) {
    if (syncing_) {
        return;
    }
    syncing_ = true;
    const WindowModel& model = program_.windows();
    for (auto it = forms_.begin(); it != forms_.end();) {
        if (model.isOpen(it->first)) {
            ++it;
            continue;
        }
        Form* gone = it->second;
        it = forms_.erase(it);
        gone->hide();
        // It may be closing from inside one of its own controls' signals, so it is
        // deleted once that has returned.
        gone->deleteLater();
    }
    std::vector<Form*> opened;
    for (const WindowKind kind : model.stack()) {
        if (!formFor(kind)) {
            forms_[kind] = create(kind);
            opened.push_back(forms_[kind]);
        }
    }
    for (const auto& [kind, form] : forms_) {
        draw(*form);
        speak(*form);
    }
    for (Form* form : opened) {
        fitTexts(*form);
        form->move(form->placement());
        prepareNativeWindow(*form);
        form->show();
    }
    for (const Spoken& spoken : said) {
        if (Form* form = formFor(spoken.window); form && spoken.kind == Spoken::Kind::News) {
            announce(*form, spoken.words);
        }
    }
    for (const auto& [kind, form] : forms_) {
        focus(*form);
    }
    if (program_.activations() != activations_) {
        activations_ = program_.activations();
        if (Form* front = active()) {
            front->raise();
            front->activateWindow();
            if (auto* widget =
                    front->findChild<QWidget*>(toQt(program_.state(front->kind()).focus))) {
                widget->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
    }
    tellOfWindowsBehind(said);
    syncing_ = false;

    if (!program_.ended()) {
        endTold_ = false;
    } else if (!endTold_) {
        endTold_ = true;
        if (onEnd_) {
            onEnd_();
        }
    }
}

void WindowLayer::draw(Form& window) {
    for (const auto& [name, control] : program_.state(window.kind()).controls) {
        auto* widget = window.findChild<QWidget*>(QString::fromStdString(name));
        if (!widget) {
            continue;
        }
        if (control.text) {
            const QString text = toQt(*control.text);
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() != text) {
                label->setText(text);
            } else if (auto* box = qobject_cast<QLineEdit*>(widget); box && box->text() != text) {
                box->setText(text);
            }
        }
        if (control.visible && widget->isVisibleTo(&window) != *control.visible) {
            widget->setVisible(*control.visible);
        }
        if (control.enabled && widget->isEnabled() != *control.enabled) {
            widget->setEnabled(*control.enabled);
        }
        if (auto* option = qobject_cast<QRadioButton*>(widget); option && control.checked) {
            option->setChecked(*control.checked);
        }
    }
}

void WindowLayer::focus(Form& window) {
    const WindowState& state = program_.state(window.kind());
    int& made = focusMoves_[window.kind()];
    if (made == state.focusMoves && window.focusWidget()) {
        return;
    }
    made = state.focusMoves;
    if (auto* widget = window.findChild<QWidget*>(toQt(state.focus))) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

// Puts what the program says onto the window's accessible names and descriptions,
// changing only what differs, so that a screen reader hears each change once.
void WindowLayer::speak(Form& window) {
    for (const Said& said : program_.said(window.kind())) {
        auto* control = window.findChild<QWidget*>(toQt(said.control));
        if (!control) {
            continue;
        }
        if (control->accessibleName() != toQt(said.name)) {
            control->setAccessibleName(toQt(said.name));
        }
        if (control->accessibleDescription() != toQt(said.description)) {
            control->setAccessibleDescription(toQt(said.description));
        }
    }
}

void WindowLayer::announce(Form& window, std::string_view words) {
    auto* announcer = window.findChild<QWidget*>(QLatin1String(announcerName));
    if (!announcer) {
        // Nothing to see: it has no size and draws nothing.
        announcer = new QWidget(&window);
        announcer->setObjectName(QLatin1String(announcerName));
        announcer->setGeometry(0, 0, 0, 0);
    }
    announcer->hide();
    announcer->setAccessibleName(toQt(words));
    announcer->show();
}

// A window that opened but not in front (the division tip, opened as the quiz window
// loads) never gets the focus, so a screen reader would not hear it. What it says goes
// with the focused control of the window in front instead; the focus arrives there
// only once the window system has shown the window, so the reader hears it with that
// control, and the next change takes it away again.
void WindowLayer::tellOfWindowsBehind(const Reply& said) {
    Form* front = active();
    QWidget* focus = front ? front->focusWidget() : nullptr;
    if (!focus) {
        return;
    }
    QString told = focus->accessibleDescription();
    for (const Spoken& spoken : said) {
        if (spoken.kind == Spoken::Kind::Opening && spoken.window != front->kind() &&
            formFor(spoken.window)) {
            told += (told.isEmpty() ? "" : " ") + toQt(spoken.words);
        }
    }
    if (told != focus->accessibleDescription()) {
        focus->setAccessibleDescription(told);
    }
}

Form* WindowLayer::formOf(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    auto* form = dynamic_cast<Form*>(widget->window());
    return form && formFor(form->kind()) == form ? form : nullptr;
}

std::string WindowLayer::controlOf(const Form& form, QObject* object) const {
    for (QObject* o = object; o && o != &form; o = o->parent()) {
        const std::string name = nameOf(*o);
        if (program_.has(form.kind(), name)) {
            return name;
        }
    }
    return {};
}

// A key on a focused command button that the program says presses it.
bool WindowLayer::pressedByKey(QObject* watched, const QKeyEvent& key) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !formOf(button) || !pressesButton(chordOf(key))) {
        return false;
    }
    if (button->isEnabled() && button->isVisible()) {
        button->click();
    }
    return true;
}

bool WindowLayer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The program decides what a press does: its window becomes active, and a
        // control that takes the focus gets it. Told by the widget the press lands on
        // (none of its children lies under it), not again as the press bubbles up.
        if (Form* form = formOf(watched);
            form && !static_cast<QWidget*>(watched)->childAt(
                        static_cast<QMouseEvent*>(event)->position().toPoint())) {
            sync(program_.pressed(form->kind(), controlOf(*form, watched)));
        }
        break;
    case QEvent::KeyPress:
        // The pupil came back to another of our windows: it becomes active before the
        // key is handled.
        if (Form* form = formOf(watched); form && form != active()) {
            sync(program_.cameBackTo(form->kind()));
        }
        // Tab goes round the window's controls in the program's order.
        if (Form* form = formOf(watched)) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
            if (tab &&
                !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                sync(program_.tabbed(form->kind(), key.key() == Qt::Key_Backtab ||
                                                       (key.modifiers() & Qt::ShiftModifier)));
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress &&
            pressedByKey(watched, *static_cast<QKeyEvent*>(event))) {
            return true;
        }
        break;
    case QEvent::Close:
        // The desktop closed a window (a shortcut, the window manager). The layer
        // never closes its windows this way, so this is the only source.
        if (Form* form = formOf(watched); form && watched == form) {
            close(*form);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace talsmedja
