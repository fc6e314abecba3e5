// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drill.hpp"

#include <cmath>

namespace talsmedja {

OperandRange rangeFor(Level level) {
    switch (level) {
    case Level::easy:
        return {1, 10};
    case Level::medium:
        return {10, 100};
    case Level::hard:
        return {10, 1000}; // from 10, like medel, not from 100
    }
    return {};
}

float drawOperand(OperandRange range, float r) {
    // Separate statements keep each step rounded to single precision.
    const float span = static_cast<float>(range.end - range.lowest);
    const float scaled = span * r;
    const float shifted = scaled + static_cast<float>(range.lowest);
    return std::floor(shifted);
}

Expected expectedAnswer(Operation operation, float first, float second) {
    const double a = first;
    const double b = second;
    float value = 0;
    switch (operation) {
    case Operation::plus:
        value = static_cast<float>(a + b);
        break;
    case Operation::minus:
        value = static_cast<float>(a - b);
        break;
    case Operation::times:
        value = static_cast<float>(a * b);
        break;
    case Operation::dividedBy: {
        const auto quotient = static_cast<float>(a / b);
        value = textToSingle(twoDecimalText(quotient, ".")).value_or(quotient);
        break;
    }
    }
    // The exact answer is the value the pupil is shown after a wrong answer, so a
    // pupil who types what the program would show is always right.
    return Expected{value, readDecimal(singleToText(value, "."))};
}

bool isCorrect(std::string_view typed, const Expected& expected) {
    const auto value = readDecimal(typed);
    return value && value == expected.exact;
}

Drill::Drill(Record& record, RandomSource& random, std::string separator)
    : record_(record), random_(random), separator_(std::move(separator)) {
    range_ = rangeFor(record_.level.value_or(Level::easy));
    drawQuestion();
    showOperands();
}

void Drill::drawQuestion() {
    random_.reseed();
    first_ = drawOperand(range_, random_.next());
    second_ = drawOperand(range_, random_.next());
}

void Drill::showOperands() {
    elements_.first.text = singleToText(first_, separator_);
    elements_.second.text = singleToText(second_, separator_);
}

void Drill::showCounts() {
    elements_.answered.text = doubleToText(answered_, separator_);
    elements_.correct.text = doubleToText(correct_, separator_);
}

Drill::Mark Drill::markAnswer() {
    elements_.rightMark.visible = false;
    elements_.wrongMark.visible = false;
    elements_.expected.visible = false;
    if (elements_.answer.empty()) {
        return Mark::Missing;
    }

    expected_ = expectedAnswer(record_.operation.value_or(Operation::plus), first_, second_);
    ++answered_;

    Mark mark = Mark::Wrong;
    if (isCorrect(elements_.answer, expected_)) {
        mark = Mark::Correct;
        ++correct_;
        elements_.rightMark.visible = true;
    } else {
        elements_.expected.text = singleToText(expected_.value, separator_);
        elements_.expected.visible = true;
        elements_.wrongMark.visible = true;
    }

    showCounts();
    record_.correctCount = correct_;
    record_.answeredCount = answered_;
    if (answered_ == questionsPerDrill) {
        elements_.summaryVisible = true;
        elements_.nextEnabled = false;
        elements_.answerEnabled = false;
        return mark;
    }
    drawQuestion();
    showOperands();
    elements_.answer.clear();
    return mark;
}

} // namespace talsmedja
