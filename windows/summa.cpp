// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/summa.hpp"

#include "core/number_text.hpp"
#include "core/score.hpp"
#include "core/speech.hpp"
#include "windows/betyg.hpp"
#include "windows/login.hpp"

namespace talsmedja {

frmSUMMA::frmSUMMA(WindowLayer& layer) : Form(layer, kind) {
    ui.setupUi(this);
    // The grade is the pupil's to see as soon as the drill is summed up.
    ui.cmbBETYG->setVisible(true);
    onClick(ui.cmbBACK, [this] {
        this->layer().close(*this);
        this->layer().open<frmLOGIN>();
    });
    onClick(ui.cmbSTÄNG, [this] { this->layer().close(*this); });
    onClick(ui.cmbBETYG, [this] { this->layer().open<frmBETYG>(); });
}

void frmSUMMA::load() {
    ui.lblNAME->setText(toQt(record().namn));
    ui.lblSVARAT->setText(toQt(doubleToText(record().antalSvarat, layer().separator())));
    ui.lblRÄTT->setText(toQt(doubleToText(record().antalRätt, layer().separator())));
    if (const auto percentage =
            percentageText(record().antalRätt, record().antalSvarat, layer().separator())) {
        ui.lblPROC->setText(toQt(*percentage));
    }
}

std::vector<Spoken> frmSUMMA::spoken() const {
    // Heard as the window opens, before "Starta om", so one key does not throw the
    // result away unheard.
    const auto text = [](const QLabel* label) { return label->text().toStdString(); };
    return {{ui.fraSUMMA,
             headed(*ui.fraSUMMA, summaryInWords(text(ui.lblNAME), text(ui.lblSVARAT),
                                                 text(ui.lblRÄTT), text(ui.lblPROC))),
             {}}};
}

} // namespace talsmedja
