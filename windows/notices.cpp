// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/notices.hpp"

namespace talsmedja {

frmFEL::frmFEL(WindowLayer& layer) : Form(layer) {
    ui.setupUi(this);
    onClick(ui.cmbBACK, [this] { this->layer().close(*this); });
}

frmFEL2::frmFEL2(WindowLayer& layer) : Form(layer) {
    ui.setupUi(this);
    onClick(ui.cmbBACK, [this] { this->layer().close(*this); });
}

frmTIPS::frmTIPS(WindowLayer& layer) : Form(layer) {
    ui.setupUi(this);
    onClick(ui.Command1, [this] { this->layer().close(*this); });
}

QPoint frmTIPS::placement() const {
    // Off centre, so that it stays readable beside the quiz window.
    return placedBy(tipPlacement);
}

} // namespace talsmedja
