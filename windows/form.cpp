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
#include <cmath>

namespace talsmedja {

QPoint Form::placement(const Program& program) const {
    const auto rect = [](const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; };
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The scale the application draws its windows at, as it set it starting (none: 1).
    const QVariant set = qApp->property("windowScale");
    const double scale = set.isValid() ? set.toDouble() : 1.0;
    // At a scale that is no whole number the toolkit rounds the screen's size up: a
    // window at its very edge would stand a pixel past it.
    const QRect free = screen->availableGeometry().adjusted(
        0, 0, screen->devicePixelRatio() == std::floor(screen->devicePixelRatio()) ? 0 : -1,
        screen->devicePixelRatio() == std::floor(screen->devicePixelRatio()) ? 0 : -1);
    const Point p =
        program.placement(kind_, {width(), height()}, rect(screen->geometry()), rect(free), scale);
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
