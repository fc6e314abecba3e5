// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/rakna.hpp"

#include "windows/answer_box.hpp"
#include "windows/notices.hpp"
#include "windows/summa.hpp"

#include <QAccessible>

namespace talsmedja {
namespace {

void showLabel(QLabel* label, const Label& element) {
    label->setText(toQt(element.text));
    label->setVisible(element.visible);
}

} // namespace

frmRÄKNA::frmRÄKNA(WindowLayer& layer) : Form(layer) {
    ui.setupUi(this);
    // The form lists controls in tab order; "Gå till summering" must still lie in front
    // of the frames it overlaps once it shows.
    ui.cmbSUMMA->raise();
    onClick(ui.cmbOK, [this] { Rätta(); });
    onClick(ui.cmbSUMMA, [this] {
        this->layer().close(*this);
        this->layer().open<frmSUMMA>();
    });
    new AnswerGuard(
        *ui.txtSvar, [this] { this->layer().handle([this] { Rätta(); }); },
        [this] { this->layer().handle([this] { this->layer().open<frmFEL2>(); }); });
}

void frmRÄKNA::load() {
    ui.lblNAME->setText(toQt(record().namn));
    if (const auto sign = signOf(record().räknesätt)) {
        ui.lblTECKEN->setText(toQt(*sign));
    }
    if (record().räknesätt == delat) {
        layer().open<frmTIPS>();
    }
    drill_.emplace(record(), layer().random(), layer().separator());
    showDrill();
}

void frmRÄKNA::activate() {
    // Once the drill is over the box is disabled, and the focus stays where it is.
    if (ui.txtSvar->isEnabled()) {
        ui.txtSvar->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void frmRÄKNA::Rätta() {
    if (drill_->over()) {
        return; // both triggers are disabled by now; a queued one changes nothing
    }
    drill_->elements().txtSvar = ui.txtSvar->text().toStdString();
    const Drill::Mark mark = drill_->Rätta();
    showDrill();
    if (mark == Drill::Mark::Missing) {
        layer().open<frmFEL>();
        return;
    }
    announce(mark);
    if (!drill_->over()) {
        ui.txtSvar->setFocus(Qt::OtherFocusReason);
    } else {
        // The answer box and "Nästa" are disabled now; the keyboard goes where the
        // only way on is.
        ui.cmbSUMMA->setFocus(Qt::OtherFocusReason);
    }
}

void frmRÄKNA::announce(Drill::Mark mark) {
    // Screen readers hear the mark as an alert on the frame that holds it; the labels
    // themselves report their new texts and visibility as Qt always does.
    QString verdict = ui.lblR->text();
    if (mark == Drill::Mark::Wrong) {
        verdict = ui.lblF->text() + QStringLiteral(", rätt svar ") + ui.lblFEL->text();
    }
    ui.Frame2->setAccessibleDescription(verdict);
    QAccessibleEvent alert(ui.Frame2, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void frmRÄKNA::showDrill() {
    const QuizElements& e = drill_->elements();
    if (ui.txtSvar->text() != toQt(e.txtSvar)) {
        ui.txtSvar->setText(toQt(e.txtSvar));
    }
    // Shown before the box and "Nästa" are disabled, so the focus has somewhere to go.
    ui.cmbSUMMA->setVisible(e.cmbSUMMAVisible);
    ui.txtSvar->setEnabled(e.txtSvarEnabled);
    showLabel(ui.lblR, e.lblR);
    showLabel(ui.lblF, e.lblF);
    showLabel(ui.lblFEL, e.lblFEL);
    showLabel(ui.lblSVARAT, e.lblSVARAT);
    showLabel(ui.lblRÄTT, e.lblRÄTT);
    showLabel(ui.lblTAL1, e.lblTAL1);
    showLabel(ui.lblTAL2, e.lblTAL2);
    ui.cmbOK->setEnabled(e.cmbOKEnabled);
}

} // namespace talsmedja
