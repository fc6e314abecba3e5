// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/rakna.hpp"

#include "core/speech.hpp"
#include "windows/answer_box.hpp"
#include "windows/notices.hpp"
#include "windows/summa.hpp"

namespace talsmedja {
namespace {

void showLabel(QLabel* label, const Label& element) {
    label->setText(toQt(element.text));
    label->setVisible(element.visible);
}

} // namespace

frmRÄKNA::frmRÄKNA(WindowLayer& layer) : Form(layer, kind) {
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
    if (record().räknesätt) {
        ui.lblTECKEN->setText(toQt(signOf(*record().räknesätt)));
    }
    if (record().räknesätt == Operation::delat) {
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
    // Named before the focus moves, so that a screen reader finds the new words there.
    layer().speak(*this);
    if (!drill_->over()) {
        // The focus stays in the answer box: the mark and the next question are news.
        layer().announce(*this, ui.txtSvar->accessibleDescription().toStdString());
        ui.txtSvar->setFocus(Qt::OtherFocusReason);
    } else {
        // The answer box and "Nästa" are disabled now; the keyboard goes where the
        // only way on is.
        ui.cmbSUMMA->setFocus(Qt::OtherFocusReason);
    }
}

std::vector<Spoken> frmRÄKNA::spoken() const {
    const QuizElements& e = drill_->elements();
    const std::string question = questionInWords(record().räknesätt.value_or(Operation::plus),
                                                 e.lblTAL1.text, e.lblTAL2.text);
    std::optional<std::string> mark;
    if (e.lblR.visible || e.lblF.visible) {
        mark = markInWords(e.lblR.visible, e.lblFEL.text);
    }
    std::vector<Spoken> said{
        // The question in reading order, heard as the window opens and whenever the
        // pupil comes back to it.
        {ui.fraRÄKNA, headed(*ui.fraRÄKNA, question), {}},
        {ui.lblTECKEN, std::string(signInWords(record().räknesätt.value_or(Operation::plus))), {}},
        {ui.Frame2, {}, mark.value_or("")},
    };
    if (!drill_->over()) {
        // The answer box keeps the focus: the mark and the next question are its news.
        said.push_back({ui.txtSvar, {}, mark ? afterAnswerInWords(*mark, question) : ""});
        said.push_back({ui.cmbSUMMA, {}, {}});
    } else {
        // The focus moves to the only way on, which says first how the drill ended.
        said.push_back({ui.txtSvar, {}, {}});
        said.push_back({ui.cmbSUMMA,
                        afterAnswerInWords(mark.value_or(""), std::nullopt) + ". " +
                            formName(*ui.cmbSUMMA).toStdString(),
                        {}});
    }
    return said;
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
