// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/reader.hpp"

#include "windows/window_layer.hpp"

#include <QAccessibleWidget>

namespace talsmedja {
namespace {

// A screen reader speaks a notification the moment it shows, wherever the focus is.
// (This Qt's change events for names and descriptions carry no text a reader can use,
// and its Alert event never reaches AT-SPI.)
constexpr const char* announcerName = "talsmedjaAnnouncer";

QAccessibleInterface* announcerAccessible(const QString&, QObject* object) {
    if (object && object->isWidgetType() && object->objectName() == QLatin1String(announcerName)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

void setName(QWidget& widget, const QString& name) {
    if (widget.accessibleName() != name) {
        widget.setAccessibleName(name);
    }
}

void setDescription(QWidget& widget, const QString& description) {
    if (widget.accessibleDescription() != description) {
        widget.setAccessibleDescription(description);
    }
}

} // namespace

Reader::Reader(WindowLayer& layer) : layer_(layer) {
    QAccessible::installFactory(announcerAccessible);
}

Reader::~Reader() {
    QAccessible::removeFactory(announcerAccessible);
}

void Reader::draw(Form& window) {
    const Program& program = layer_.program();
    setName(window, toQt(program.spokenTitle(window.kind())));
    for (const Said& said : program.said(window.kind())) {
        if (auto* control = window.findChild<QWidget*>(toQt(said.control))) {
            setName(*control, toQt(said.name));
            setDescription(*control, toQt(said.description));
        }
    }
}

void Reader::say(const Effect& effect) {
    switch (effect.channel) {
    case Channel::Opening:
        break; // the window's outer frame carries it, heard as the focus enters
    case Channel::News:
        if (Form* form = layer_.window(effect.window)) {
            auto* announcer = form->findChild<QWidget*>(QLatin1String(announcerName));
            if (!announcer) {
                // Nothing to see: it has no size and draws nothing.
                announcer = new QWidget(form);
                announcer->setObjectName(QLatin1String(announcerName));
                announcer->setGeometry(0, 0, 0, 0);
            }
            announcer->hide();
            announcer->setAccessibleName(toQt(effect.words));
            announcer->show();
        }
        break;
    case Channel::Behind:
        // A window that opened behind (the division tip, as the quiz window loads) never
        // gets the focus. What it says goes with the focused control of the window in
        // front instead; the focus arrives there only once the window system has shown
        // the window, so the reader hears it with that control, and the next drawing
        // takes it away again.
        if (Form* front = layer_.active()) {
            if (QWidget* focus = front->focusWidget()) {
                const QString told = focus->accessibleDescription();
                setDescription(*focus, told + (told.isEmpty() ? "" : " ") + toQt(effect.words));
            }
        }
        break;
    }
}

} // namespace talsmedja
