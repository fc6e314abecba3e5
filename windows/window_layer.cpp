// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/window_layer.hpp"

#include "windows/look.hpp"
#include "windows/platform.hpp"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace talsmedja {

namespace {
// Where a control keeps the name its form gave it, once the layer has renamed it.
constexpr const char* formNameProperty = "talsmedjaFormName";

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
} // namespace

QPoint Form::placement() const {
    return placedBy(centredPlacement);
}

QPoint Form::placedBy(Point (*rule)(Size, Rect, Rect)) const {
    const auto rect = [](const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; };
    const QScreen* screen = QGuiApplication::primaryScreen();
    const Point p =
        rule({width(), height()}, rect(screen->geometry()), rect(screen->availableGeometry()));
    return {p.x, p.y};
}

Module1& Form::record() const {
    return layer_.record();
}

WindowLayer::WindowLayer(RandomSource& random, std::string separator, std::function<void()> onEnd)
    : random_(random), separator_(std::move(separator)), onEnd_(std::move(onEnd)) {
    QAccessible::installFactory(announcerAccessible);
    qApp->installEventFilter(this);
}

WindowLayer::~WindowLayer() {
    qApp->removeEventFilter(this);
    QAccessible::removeFactory(announcerAccessible);
    // The layer owns every open window (they are top-level widgets without a parent):
    // here, and in close(), are the only places that delete one.
    for (const auto& [kind, form] : forms_) {
        delete form;
    }
}

Form* WindowLayer::formFor(WindowKind kind) const {
    const auto it = forms_.find(kind);
    return it == forms_.end() ? nullptr : it->second;
}

bool WindowLayer::isOpen(const Form* form) const {
    return form && formFor(form->kind()) == form;
}

std::vector<Form*> WindowLayer::openWindows() const {
    std::vector<Form*> open;
    for (const WindowKind kind : model_.stack()) {
        open.push_back(formFor(kind));
    }
    return open;
}

Form* WindowLayer::active() const {
    const auto kind = model_.active();
    return kind ? formFor(*kind) : nullptr;
}

void WindowLayer::show(Form& window) {
    applyLook(window);
    forms_[window.kind()] = &window;
    model_.add(window.kind());
    openedNow_.push_back(&window);
    window.load();
    if (!isOpen(&window)) {
        return; // its load handler closed it again
    }
    fitTexts(window);
    speak(window);
    window.move(window.placement());
    prepareNativeWindow(window);
    window.show();

    // Focus starts on the first control in the tab order that can take it; the
    // activate handler may move it.
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&window)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    activate(window);
}

void WindowLayer::activate(Form& window) {
    model_.activate(window.kind());
    window.raise();
    window.activateWindow();
    window.activate();
}

void WindowLayer::close(Form& window) {
    handle([&] {
        if (!isOpen(&window)) {
            return;
        }
        model_.remove(window.kind());
        forms_.erase(window.kind());
        window.hide();
        // The layer owns the window; it may be closing from inside one of its own
        // handlers, so it is deleted once that handler has returned.
        window.deleteLater();
    });
}

void WindowLayer::handle(const std::function<void()>& handler) {
    model_.enterHandler();
    struct Leave {
        WindowLayer& layer;
        ~Leave() {
            const WindowModel::AfterHandler after = layer.model_.leaveHandler();
            if (after.outermost) {
                layer.afterHandler(after.reactivate);
            }
        }
    } leave{*this};
    handler();
}

QString formName(const QWidget& control) {
    const QVariant own = control.property(formNameProperty);
    return own.isValid() ? own.toString() : control.accessibleName();
}

std::string headed(const QWidget& frame, std::string_view words) {
    return formName(frame).toStdString() + ": " + std::string(words);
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

void WindowLayer::speak(Form& window) {
    for (const Spoken& said : window.spoken()) {
        QWidget* control = said.control;
        if (!control->property(formNameProperty).isValid()) {
            control->setProperty(formNameProperty, control->accessibleName());
        }
        const QString name = said.name.empty() ? formName(*control) : toQt(said.name);
        if (control->accessibleName() != name) {
            control->setAccessibleName(name);
        }
        if (control->accessibleDescription() != toQt(said.description)) {
            control->setAccessibleDescription(toQt(said.description));
        }
    }
}

void WindowLayer::afterHandler(std::optional<WindowKind> reactivate) {
    for (Form* form : openWindows()) {
        speak(*form);
    }
    tellOfWindowsBehind();
    if (model_.ended()) {
        if (onEnd_) {
            onEnd_();
        }
        return;
    }
    if (reactivate) {
        // The window beneath the one that closed becomes active again; its activate
        // handler is a handler too, so the same checks follow it.
        handle([this, kind = *reactivate] { activate(*formFor(kind)); });
    }
}

// Enter presses the focused command button, as Space does, as on the desktops pupils
// know. No button is a default button: Enter elsewhere does what that control says.
bool WindowLayer::pressedByEnter(QObject* watched, const QKeyEvent& key) const {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !formOf(button) || (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) ||
        (key.modifiers() & ~Qt::KeypadModifier)) {
        return false;
    }
    if (button->isEnabled() && button->isVisible()) {
        button->click();
    }
    return true;
}

// A window that opened in this handler but not in front (the division tip, opened as
// the quiz window loads) never gets the focus, so a screen reader would not hear it.
// What it says goes with the focused control of the window in front instead; the focus
// arrives there only once the window system has shown the window, so the reader hears
// it with that control, and the next handler takes it away again.
void WindowLayer::tellOfWindowsBehind() {
    std::vector<Form*> opened;
    opened.swap(openedNow_);
    Form* front = active();
    QWidget* focus = front ? front->focusWidget() : nullptr;
    if (!focus) {
        return;
    }
    QString told = focus->accessibleDescription();
    for (Form* form : opened) {
        if (form == front || !isOpen(form)) {
            continue; // in front, or closed again (and perhaps gone)
        }
        if (const auto* frame =
                form->findChild<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
            told += (told.isEmpty() ? "" : " ") + frame->accessibleName();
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
    return isOpen(form) ? form : nullptr;
}

bool WindowLayer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // The user came back to another of our windows: it becomes active before the
        // click or key is handled.
        if (Form* form = formOf(watched); form && form != active()) {
            handle([&] { activate(*form); });
        }
        if (event->type() == QEvent::KeyPress &&
            pressedByEnter(watched, *static_cast<QKeyEvent*>(event))) {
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
