// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The grade window (frmBETYG): what was practised, and one assessment chosen by the
// share of right answers.
#include "core/drill.hpp"
#include "core/drill_words.hpp"
#include "core/score.hpp"
#include "core/speech.hpp"
#include "core/window_rules.hpp"

#include <array>

namespace talsmedja::windows::grade {
namespace {

using namespace controls::grade;

// The assessment of each band, 1 to 3.
constexpr std::array<ControlName<WindowKind::grade>, 3> assessments{lblBETYG1, lblBETYG2,
                                                                    lblBETYG3};

// The right answers counted in tenths of the drill: a drill of ten questions is graded
// by its count, any other by its share on the same scale.
std::optional<int> band(const WindowContext& w) {
    const int correct = w.record().correctCount;
    const int questions = w.teacherDrill() ? w.teacherDrill()->questions : questionsPerDrill;
    return gradeBand(questions == questionsPerDrill ? correct : correct * 10 / questions);
}

void load(WindowContext& w) {
    const auto shown = band(w);
    if (const auto& teacher = w.teacherDrill()) {
        // The teacher's drill where the operation and the level stand: its signs and its
        // kind of numbers, and an assessment of the drill rather than of one operation at
        // one level.
        std::string signs;
        for (const Operation o : teacher->operations) {
            signs += (signs.empty() ? "" : " ") + std::string(signOf(o));
        }
        w.control(lblSÄTT).text = signs;
        w.control(lblNIVÅ).text = std::string(numbersInWords(*teacher));
        if (shown) {
            w.control(assessments[*shown - 1]).text = std::string(assessmentOfDrill(*shown));
        }
    } else {
        const Record& record = w.record();
        if (record.operation) {
            w.control(lblSÄTT).text = std::string(signOf(*record.operation));
        }
        if (record.level) {
            w.control(lblNIVÅ).text = std::string(displayNameOf(*record.level));
        }
    }
    if (shown) {
        w.control(assessments[*shown - 1]).visible = true;
    }
}

std::vector<Said> says(const WindowContext& w) {
    std::string assessment;
    if (const auto shown = band(w)) {
        assessment = messageInWords(w.text(assessments[*shown - 1]));
    }
    if (const auto& teacher = w.teacherDrill()) {
        return {heading(w, fraBETYG,
                        drillNameInWords(*teacher) + ". " + practisedInWords(*teacher) + ". " +
                            assessment)};
    }
    return {heading(w, fraBETYG,
                    gradeInWords(w.record().operation.value_or(Operation::plus),
                                 w.record().level.value_or(Level::easy), assessment))};
}

constexpr Click clicks[] = {on(Command1, [](WindowContext& w) { w.close(WindowKind::grade); })};

} // namespace

const WindowRules& rules() {
    static const WindowRules rules{.load = load, .clicks = clicks, .says = says};
    return rules;
}

} // namespace talsmedja::windows::grade
