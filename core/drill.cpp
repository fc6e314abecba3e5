// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drill.hpp"

#include <cmath>

namespace talsmedja {

std::optional<OperandRange> rangeFor(std::string_view nivå) {
    if (nivå == lätt) {
        return OperandRange{1, 10};
    }
    if (nivå == medel) {
        return OperandRange{10, 100};
    }
    if (nivå == svår) {
        return OperandRange{10, 1000}; // from 10, like medel, not from 100
    }
    return std::nullopt;
}

float drawOperand(OperandRange range, float r) {
    // Separate statements keep each step rounded to single precision.
    const float span = static_cast<float>(range.maxTal - range.minTal);
    const float scaled = span * r;
    const float shifted = scaled + static_cast<float>(range.minTal);
    return std::floor(shifted);
}

std::optional<Expected> expectedAnswer(std::string_view räknesätt, float tal1, float tal2) {
    const double a = tal1;
    const double b = tal2;
    float facit = 0;
    if (räknesätt == plus) {
        facit = static_cast<float>(a + b);
    } else if (räknesätt == minus) {
        facit = static_cast<float>(a - b);
    } else if (räknesätt == gånger) {
        facit = static_cast<float>(a * b);
    } else if (räknesätt == delat) {
        const auto quotient = static_cast<float>(a / b);
        facit = textToSingle(twoDecimalText(quotient, ".")).value_or(quotient);
    } else {
        return std::nullopt;
    }
    // The exact answer is the value the pupil is shown after a wrong answer, so a
    // pupil who types what the program would show is always right.
    return Expected{facit, readDecimal(singleToText(facit, "."))};
}

bool isCorrect(std::string_view typed, const Expected& expected) {
    const auto value = readDecimal(typed);
    return value && value == expected.exact;
}

Drill::Drill(Module1& record, RandomSource& random, std::string separator)
    : record_(record), random_(random), separator_(std::move(separator)) {
    if (const auto range = rangeFor(record_.nivå)) {
        range_ = *range;
    }
    slumpTal();
    showOperands();
}

void Drill::slumpTal() {
    random_.reseed();
    tal1_ = drawOperand(range_, random_.next());
    tal2_ = drawOperand(range_, random_.next());
}

void Drill::showOperands() {
    elements_.lblTAL1.text = singleToText(tal1_, separator_);
    elements_.lblTAL2.text = singleToText(tal2_, separator_);
}

std::string Drill::raised(const std::string& counter) const {
    // The counters only ever hold text this class wrote, so they always read.
    return doubleToText(textToDouble(counter).value_or(0.0) + 1.0, separator_);
}

Drill::Mark Drill::Rätta() {
    elements_.lblR.visible = false;
    elements_.lblF.visible = false;
    elements_.lblFEL.visible = false;
    if (elements_.txtSvar.empty()) {
        return Mark::Missing;
    }

    // An unknown operation key leaves the previous expected answer in place.
    if (const auto expected = expectedAnswer(record_.räknesätt, tal1_, tal2_)) {
        expected_ = *expected;
    }
    elements_.lblSVARAT.text = raised(elements_.lblSVARAT.text);

    Mark mark = Mark::Wrong;
    if (isCorrect(elements_.txtSvar, expected_)) {
        mark = Mark::Correct;
        elements_.lblRÄTT.text = raised(elements_.lblRÄTT.text);
        elements_.lblR.visible = true;
    } else {
        elements_.lblFEL.text = singleToText(expected_.facit, separator_);
        elements_.lblFEL.visible = true;
        elements_.lblF.visible = true;
    }

    record_.antalRätt = elements_.lblRÄTT.text;
    record_.antalSvarat = elements_.lblSVARAT.text;

    if (textToDouble(elements_.lblSVARAT.text) == questionsPerDrill) {
        elements_.cmbSUMMAVisible = true;
        elements_.cmbOKEnabled = false;
        elements_.txtSvarEnabled = false;
        return mark;
    }
    slumpTal();
    showOperands();
    elements_.txtSvar.clear();
    return mark;
}

} // namespace talsmedja
