// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/info.hpp"

#include <QApplication>
#include <QIcon>

namespace talsmedja {

frmINFO::frmINFO() : Form(kind) {
    ui.setupUi(this);
    // As an icon the picture finds its @2x twin, so it stays sharp on a dense screen.
    ui.Image1->setPixmap(QIcon(QStringLiteral(":/images/barcode.gif"))
                             .pixmap(ui.Image1->size(), qApp->devicePixelRatio()));
}

} // namespace talsmedja
