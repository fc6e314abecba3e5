// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/login.hpp"

#include "windows/alternativ.hpp"
#include "windows/info.hpp"
#include "windows/notices.hpp"

namespace talsmedja {

frmLOGIN::frmLOGIN(WindowLayer& layer) : Form(layer, kind) {
    ui.setupUi(this);
    onClick(ui.cmbLOGIN, [this] { logIn(); });
    onClick(ui.cmbINFO, [this] { this->layer().open<frmINFO>(); });
    onClick(ui.cmbSTÄNG, [this] { this->layer().close(*this); });
}

void frmLOGIN::activate() {
    ui.txtNAME->setFocus(Qt::ActiveWindowFocusReason);
}

void frmLOGIN::logIn() {
    const QString name = ui.txtNAME->text();
    if (name.isEmpty()) {
        layer().open<frmFEL>();
        return;
    }
    record().namn = name.toStdString(); // exactly as typed, spaces included
    layer().close(*this);
    layer().open<frmALTERNATIV>();
}

} // namespace talsmedja
