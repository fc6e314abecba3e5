// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The summary window (frmSUMMA): the name, the counts and the share of right answers,
// and the ways on: the grade, a new start, or the end.
#include "core/number_text.hpp"
#include "core/score.hpp"
#include "core/speech.hpp"
#include "core/teacher_drill.hpp"
#include "core/window_rules.hpp"
#include "core/windows/hand_in.hpp"
#include "core/windows/not_handed_in.hpp"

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
        again.text = std::to_string(record.cameBack) + " tal kom tillbaka";
    }
    // The grade is the pupil's to see as soon as the drill is summed up.
    w.control(cmbBETYG).visible = true;
    // A teacher's drill finished is the pupil's to hand in: "Lämna in" comes first, with the
    // focus, and the ways on stand beside it, each its neighbours' size.
    if (handIn::holds(w)) {
        for (const auto button : {cmbLÄMNA, cmbVISABETYG, cmbOMSTART, cmbSLUTA}) {
            w.control(button).visible = true;
        }
        for (const auto button : {cmbBACK, cmbSTÄNG, cmbBETYG}) {
            w.control(button).visible = false;
        }
    }
}

// A way on from the summary of a teacher's drill: where the result is not handed in yet,
// the pupil is asked first.
void leave(WindowContext& w, bool restarts) {
    if (notHandedIn::askFirst(w, {WindowKind::summary, restarts})) {
        return;
    }
    w.close(WindowKind::summary);
    if (restarts) {
        w.open(WindowKind::login);
    }
}

// Heard before the first button, so that one key does not throw the result away unheard.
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
    on(cmbVISABETYG, [](WindowContext& w) { w.open(WindowKind::grade); }),
    on(cmbOMSTART, [](WindowContext& w) { leave(w, true); }),
    on(cmbSLUTA, [](WindowContext& w) { leave(w, false); }),
};

// The desktop closing the summary of a result not handed in asks first too.
bool mayClose(WindowContext& w) {
    return !notHandedIn::askFirst(w, {WindowKind::summary, false});
}

} // namespace

const WindowRules& rules() {
    static const WindowRules rules{
        .load = load, .clicks = clicks, .says = says, .mayClose = mayClose};
    return rules;
}

} // namespace talsmedja::windows::summary
