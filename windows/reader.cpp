// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/reader.hpp"

#include "windows/form.hpp"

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

Reader::Quiet::Quiet() : before_(QAccessible::installUpdateHandler([](QAccessibleEvent*) {})) {}

Reader::Quiet::~Quiet() {
    QAccessible::installUpdateHandler(before_);
}

Reader::Reader(const Program& program, std::function<Form*(WindowKind)> window)
    : program_(program), window_(std::move(window)) {
    QAccessible::installFactory(announcerAccessible);
}

Reader::~Reader() {
    QAccessible::removeFactory(announcerAccessible);
}

void Reader::draw(Form& window) {
    const Program& program = program_;
    const WindowKind kind = window.kind();
    setName(window, toQt(program.spokenTitle(kind)));
    // What a window behind said goes with the focused control, after its own words.
    const std::string& focus = program.state(kind).focus;
    const QString behind = toQt(std::string(program.heardWithFocus(kind)));
    bool told = behind.isEmpty();
    for (const Said& said : program.said(kind)) {
        if (auto* control = window.findChild<QWidget*>(toQt(said.control))) {
            QString description = toQt(said.description);
            if (said.control == focus && !behind.isEmpty()) {
                description += (description.isEmpty() ? "" : " ") + behind;
                told = true;
            }
            setName(*control, toQt(said.name));
            setDescription(*control, description);
        }
    }
    auto* focused = window.findChild<QWidget*>(toQt(focus));
    if (!told && focused) {
        setDescription(*focused, behind); // a control that says nothing of its own
    }
    // A control of this window that carried such words and says nothing of its own
    // carries them no more.
    if (heardOn_ && heardOn_->window() == &window && (behind.isEmpty() || heardOn_ != focused)) {
        bool own = false;
        for (const Said& said : program.said(kind)) {
            own = own || toQt(said.control) == heardOn_->objectName();
        }
        if (!own) {
            setDescription(*heardOn_, QString());
        }
        heardOn_ = nullptr;
    }
    if (!behind.isEmpty() && focused) {
        heardOn_ = focused;
    }
}

void Reader::say(const Effect& effect) {
    switch (effect.channel) {
    case Channel::Opening:
        break; // the window's outer frame carries it, heard as the focus enters
    case Channel::News:
        if (Form* form = window_(effect.window)) {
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
        // gets the focus: the program has its words heard with the focused control of the
        // window in front, until the pupil does something (see draw), so that a screen
        // reader that comes to that control late, on a busy computer, still hears them.
        break;
    }
}

} // namespace talsmedja
