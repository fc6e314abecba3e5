// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The summary window (frmSUMMA): the name, the counts and the share of right answers,
// and the ways on: the grade, a new start, or the end.
#include "core/number_text.hpp"
#include "core/score.hpp"
#include "core/speech.hpp"
#include "core/teacher_drill.hpp"
#include "core/window_rules.hpp"

namespace talsmedja::windows::summary {
namespace {

using namespace controls::summary;

void load(WindowContext& w) {
    const Record& record = w.record();
    w.control(lblNAME).text = record.name;
    w.control(lblSVARAT).text = doubleToText(record.answeredCount, w.separator());
    w.control(lblRÄTT).text = doubleToText(record.correctCount, w.separator());
    if (const auto percentage = percentageText(record.correctCount, record.answeredCount)) {
        w.control(lblPROC).text = *percentage;
    }
    if (w.teacherDrill() && w.teacherDrill()->repeatMissed) {
        Control& again = w.control(lblIGEN);
        again.visible = true;
        again.text = std::to_string(w.cameBack()) + " tal kom tillbaka";
    }
    // The grade is the pupil's to see as soon as the drill is summed up.
    w.control(cmbBETYG).visible = true;
    // A teacher's drill finished is the pupil's to hand in.
    if (w.handIn()) {
        w.control(cmbLÄMNA).visible = true;
    }
}

// Heard before "Starta om", so that one key does not throw the result away unheard.
std::vector<Said> says(const WindowContext& w) {
    std::string words =
        summaryInWords(w.text(lblNAME), w.text(lblSVARAT), w.text(lblRÄTT), w.text(lblPROC));
    if (w.teacherDrill() && w.teacherDrill()->repeatMissed) {
        words += ", " + std::string(w.text(lblIGEN));
    }
    return {heading(w, fraSUMMA, words)};
}

constexpr Click clicks[] = {
    on(cmbBACK,
       [](WindowContext& w) {
           w.close(WindowKind::summary);
           w.open(WindowKind::login);
       }),
    on(cmbSTÄNG, [](WindowContext& w) { w.close(WindowKind::summary); }),
    on(cmbBETYG, [](WindowContext& w) { w.open(WindowKind::grade); }),
    on(cmbLÄMNA, [](WindowContext& w) { w.open(WindowKind::handIn); }),
};

} // namespace

const WindowRules& rules() {
    static const WindowRules rules{.load = load, .clicks = clicks, .says = says};
    return rules;
}

} // namespace talsmedja::windows::summary
