// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/form.hpp"

#include "core/placement.hpp"

#include <QGuiApplication>
#include <QScreen>

namespace talsmedja {

QPoint Form::placement() const {
    const auto rect = [](const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; };
    const QScreen* screen = QGuiApplication::primaryScreen();
    const Point p = placeWindow(kind_, {width(), height()}, rect(screen->geometry()),
                                rect(screen->availableGeometry()));
    return {p.x, p.y};
}

} // namespace talsmedja
