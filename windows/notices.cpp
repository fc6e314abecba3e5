// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/notices.hpp"

#include "core/speech.hpp"

namespace talsmedja {

frmFEL::frmFEL(WindowLayer& layer) : Form(layer, kind) {
    ui.setupUi(this);
    onClick(ui.cmbBACK, [this] { this->layer().close(*this); });
}

frmFEL2::frmFEL2(WindowLayer& layer) : Form(layer, kind) {
    ui.setupUi(this);
    onClick(ui.cmbBACK, [this] { this->layer().close(*this); });
}

frmTIPS::frmTIPS(WindowLayer& layer) : Form(layer, kind) {
    ui.setupUi(this);
    onClick(ui.Command1, [this] { this->layer().close(*this); });
}

QPoint frmTIPS::placement() const {
    // Off centre, so that it stays readable beside the quiz window.
    return placedBy(tipPlacement);
}

namespace {

// A notice says its message as it opens, before its one button.
std::vector<Spoken> notice(QGroupBox* frame, const QLabel* message) {
    return {{frame, headed(*frame, messageInWords(message->text().toStdString())), {}}};
}

} // namespace

std::vector<Spoken> frmFEL::spoken() const {
    return notice(ui.fraFEL, ui.lblFEL);
}

std::vector<Spoken> frmFEL2::spoken() const {
    return notice(ui.fraFEL, ui.lblFEL);
}

std::vector<Spoken> frmTIPS::spoken() const {
    return notice(ui.fraTIPS, ui.lblTIPS);
}

} // namespace talsmedja
