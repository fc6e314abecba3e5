// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/betyg.hpp"

#include "core/score.hpp"
#include "core/speech.hpp"

namespace talsmedja {
frmBETYG::frmBETYG(WindowLayer& layer) : Form(layer, kind) {
    ui.setupUi(this);
    onClick(ui.Command1, [this] { this->layer().close(*this); });
}

void frmBETYG::load() {
    if (record().räknesätt) {
        ui.lblSÄTT->setText(toQt(signOf(*record().räknesätt)));
    }
    if (record().nivå) {
        ui.lblNIVÅ->setText(toQt(displayNameOf(*record().nivå)));
    }
    switch (gradeBand(record().antalRätt).value_or(0)) {
    case 1:
        ui.lblBETYG1->setVisible(true);
        break;
    case 2:
        ui.lblBETYG2->setVisible(true);
        break;
    case 3:
        ui.lblBETYG3->setVisible(true);
        break;
    default:
        break;
    }
}

std::vector<Spoken> frmBETYG::spoken() const {
    std::string assessment;
    for (const QLabel* label : {ui.lblBETYG1, ui.lblBETYG2, ui.lblBETYG3}) {
        if (label->isVisibleTo(this)) {
            assessment = label->text().toStdString();
        }
    }
    return {{ui.fraBETYG,
             headed(*ui.fraBETYG, gradeInWords(record().räknesätt.value_or(Operation::plus),
                                               record().nivå.value_or(Level::lätt), assessment)),
             {}}};
}

} // namespace talsmedja
