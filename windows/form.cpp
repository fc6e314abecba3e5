// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/form.hpp"

#include "core/forms.hpp"
#include "core/placement.hpp"
#include "core/program.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>

namespace talsmedja {

QPoint Form::placement(const Program& program) const {
    const auto rect = [](const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; };
    const QScreen* screen = QGuiApplication::primaryScreen();
    const Point p = program.placement(kind_, {width(), height()}, rect(screen->geometry()),
                                      rect(screen->availableGeometry()));
    return {p.x, p.y};
}

Form* createForm(WindowKind kind) {
    Form* form = newForm(kind);
    // The forms list controls in tab order, so a button may come before a frame it lies
    // on ("Gå till summering"): buttons lie in front, as on the desktop they were drawn.
    for (auto* button : form->findChildren<QAbstractButton*>()) {
        button->raise();
    }
    // A picture as an icon finds its @2x twin, so it stays sharp on a dense screen.
    for (const FormControl& c : formOf(kind).controls) {
        if (!c.picture.empty()) {
            if (auto* label = form->findChild<QLabel*>(toQt(c.name))) {
                label->setPixmap(QIcon(QStringLiteral(":/images/") + toQt(c.picture))
                                     .pixmap(label->size(), qApp->devicePixelRatio()));
            }
        }
    }
    return form;
}

} // namespace talsmedja
