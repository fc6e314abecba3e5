// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drill.hpp"

#include <cmath>

namespace talsmedja {

OperandRange rangeFor(Level nivå) {
    switch (nivå) {
    case Level::lätt:
        return {1, 10};
    case Level::medel:
        return {10, 100};
    case Level::svår:
        return {10, 1000}; // from 10, like medel, not from 100
    }
    return {};
}

float drawOperand(OperandRange range, float r) {
    // Separate statements keep each step rounded to single precision.
    const float span = static_cast<float>(range.maxTal - range.minTal);
    const float scaled = span * r;
    const float shifted = scaled + static_cast<float>(range.minTal);
    return std::floor(shifted);
}

Expected expectedAnswer(Operation räknesätt, float tal1, float tal2) {
    const double a = tal1;
    const double b = tal2;
    float facit = 0;
    switch (räknesätt) {
    case Operation::plus:
        facit = static_cast<float>(a + b);
        break;
    case Operation::minus:
        facit = static_cast<float>(a - b);
        break;
    case Operation::gånger:
        facit = static_cast<float>(a * b);
        break;
    case Operation::delat: {
        const auto quotient = static_cast<float>(a / b);
        facit = textToSingle(twoDecimalText(quotient, ".")).value_or(quotient);
        break;
    }
    }
    // The exact answer is the value the pupil is shown after a wrong answer, so a
    // pupil who types what the program would show is always right.
    return Expected{facit, readDecimal(singleToText(facit, "."))};
}

bool isCorrect(std::string_view typed, const Expected& expected) {
    const auto value = readDecimal(typed);
    return value && value == expected.exact;
}

Drill::Drill(Record& record, RandomSource& random, std::string separator)
    : record_(record), random_(random), separator_(std::move(separator)) {
    range_ = rangeFor(record_.nivå.value_or(Level::lätt));
    drawQuestion();
    showOperands();
}

void Drill::drawQuestion() {
    random_.reseed();
    tal1_ = drawOperand(range_, random_.next());
    tal2_ = drawOperand(range_, random_.next());
}

void Drill::showOperands() {
    elements_.lblTAL1.text = singleToText(tal1_, separator_);
    elements_.lblTAL2.text = singleToText(tal2_, separator_);
}

void Drill::showCounts() {
    elements_.lblSVARAT.text = doubleToText(svarat_, separator_);
    elements_.lblRÄTT.text = doubleToText(rätt_, separator_);
}

Drill::Mark Drill::markAnswer() {
    elements_.lblR.visible = false;
    elements_.lblF.visible = false;
    elements_.lblFEL.visible = false;
    if (elements_.txtSvar.empty()) {
        return Mark::Missing;
    }

    expected_ = expectedAnswer(record_.räknesätt.value_or(Operation::plus), tal1_, tal2_);
    ++svarat_;

    Mark mark = Mark::Wrong;
    if (isCorrect(elements_.txtSvar, expected_)) {
        mark = Mark::Correct;
        ++rätt_;
        elements_.lblR.visible = true;
    } else {
        elements_.lblFEL.text = singleToText(expected_.facit, separator_);
        elements_.lblFEL.visible = true;
        elements_.lblF.visible = true;
    }

    showCounts();
    record_.antalRätt = rätt_;
    record_.antalSvarat = svarat_;
    if (svarat_ == questionsPerDrill) {
        elements_.cmbSUMMAVisible = true;
        elements_.cmbOKEnabled = false;
        elements_.txtSvarEnabled = false;
        return mark;
    }
    drawQuestion();
    showOperands();
    elements_.txtSvar.clear();
    return mark;
}

} // namespace talsmedja
