// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drill.hpp"

#include "core/teacher_drill.hpp"

#include <algorithm>
#include <cmath>

namespace talsmedja {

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

Drill::Drill(Record& record, RandomSource& random, const TeacherDrill* teacherDrill, Clock* clock,
             std::optional<std::uint32_t> seed, DrawnAs drawnAs)
    : record_(record), random_(random), teacherDrill_(teacherDrill), clock_(clock),
      drawnAs_(drawnAs) {
    range_ = rangeFor(teacherDrill_ ? teacherDrill_->level : record_.level.value_or(Level::easy));
    if (teacherDrill_) {
        questions_ = teacherDrill_->questions;
        if (!seed) {
            random_.reseed();
            const auto bits = [&] {
                return static_cast<std::uint32_t>(random_.next() * 16777216.0f);
            };
            seed = (bits() << 8) ^ bits();
        }
        seed_ = *seed;
        seeded_.emplace(seed_);
    }
    drawQuestion();
    shownAt_ = clock_ ? clock_->milliseconds() : 0;
}

namespace {
// One of `count` things, by a value r from the source (0 <= r < 1).
std::size_t pick(float r, std::size_t count) {
    return std::min(count - 1, static_cast<std::size_t>(r * static_cast<float>(count)));
}
} // namespace

void Drill::drawQuestion() {
    RandomSource& random = draws();
    random.reseed();
    if (!teacherDrill_) {
        question_.operation = record_.operation.value_or(Operation::plus);
        question_.first = drawOperand(range_, random.next());
        question_.second = drawOperand(range_, random.next());
        return;
    }
    if (drawnAs_ == DrawnAs::fromPools) {
        drawFromPools(random);
        return;
    }
    drawFromNumbers(random);
    question_.missing = Missing::answer;
    const TeacherDrill::Form form = teacherDrill_->form;
    if (form == TeacherDrill::Form::missing ||
        (form == TeacherDrill::Form::mix && pick(random.next(), 2) == 1)) {
        askForANumber(random);
    }
}

QuestionPool& Drill::poolOf(Operation operation, bool missing) {
    auto& pool = pools_[static_cast<std::size_t>(operation) * 2 + (missing ? 1 : 0)];
    if (!pool) {
        pool.emplace(*teacherDrill_, operation, missing);
    }
    return *pool;
}

// A teacher's drill's question from its pools: the form first (for the answer, or a
// number missing), then an operation whose pool in that form still has a question this
// round, then one of those questions. Once every pool is used up, each begins anew. Given
// facts are dealt in turn, each asked in the drill's form wherever it has one answer so.
void Drill::drawFromPools(RandomSource& random) {
    const TeacherDrill& drill = *teacherDrill_;
    const TeacherDrill::Form form = drill.form;
    if (drill.numbers == TeacherDrill::Numbers::given) {
        drawFromNumbers(random);
        question_.missing = Missing::answer;
        if (form == TeacherDrill::Form::missing ||
            (form == TeacherDrill::Form::mix && pick(random.next(), 2) == 1)) {
            missANumber(random);
        }
        return;
    }
    bool missing = form == TeacherDrill::Form::missing ||
                   (form == TeacherDrill::Form::mix && pick(random.next(), 2) == 1);
    const auto open = [&](bool asMissing) {
        std::vector<Operation> operations;
        for (const Operation o : drill.operations) {
            if (!poolOf(o, asMissing).usedUp()) {
                operations.push_back(o);
            }
        }
        return operations;
    };
    std::vector<Operation> operations = open(missing);
    if (operations.empty() && form == TeacherDrill::Form::mix && !open(!missing).empty()) {
        missing = !missing;
        operations = open(missing);
    }
    if (operations.empty()) {
        for (auto& pool : pools_) {
            if (pool) {
                pool->newRound();
            }
        }
        operations = open(missing);
    }
    if (operations.empty()) {
        operations = drill.operations; // (no pool at all: no drill without a problem)
    }
    const Operation operation = operations.size() == 1
                                    ? operations.front()
                                    : operations[pick(random.next(), operations.size())];
    const TeacherDrill::Fact fact = poolOf(operation, missing).draw(random);
    question_ = {operation, static_cast<float>(fact.first), static_cast<float>(fact.second),
                 Missing::answer};
    if (missing) {
        missANumber(random);
    }
}

// The question on show misses one of its numbers, drawn, where it has exactly one answer
// so; else it stays asked for its answer.
void Drill::missANumber(RandomSource& random) {
    const int first = static_cast<int>(question_.first);
    const int second = static_cast<int>(question_.second);
    Missing missing = pick(random.next(), 2) == 0 ? Missing::first : Missing::second;
    if (!oneAnswer(question_.operation, first, second, missing == Missing::first)) {
        missing = missing == Missing::first ? Missing::second : Missing::first;
    }
    if (oneAnswer(question_.operation, first, second, missing == Missing::first)) {
        question_.missing = missing;
    }
}

// A teacher's drill's question, drawn from its numbers.
void Drill::drawFromNumbers(RandomSource& random) {
    const TeacherDrill& drill = *teacherDrill_;
    if (drill.numbers == TeacherDrill::Numbers::given) {
        // Each fact once a round, in an order of its own each round, and not the same one
        // twice running across the rounds.
        if (deck_.empty()) {
            deck_ = drill.facts;
            for (std::size_t i = deck_.size(); i > 1; --i) {
                std::swap(deck_[i - 1], deck_[pick(random.next(), i)]);
            }
            const Question last = question_;
            const auto asLast = [&](const TeacherDrill::Fact& f) {
                return answers_.size() > 0 && f.operation == last.operation &&
                       static_cast<float>(f.first) == last.first &&
                       static_cast<float>(f.second) == last.second;
            };
            if (deck_.size() > 1 && asLast(deck_.back())) {
                std::swap(deck_.front(), deck_.back());
            }
        }
        const TeacherDrill::Fact fact = deck_.back();
        deck_.pop_back();
        question_ = {fact.operation, static_cast<float>(fact.first),
                     static_cast<float>(fact.second), Missing::answer};
        return;
    }
    question_.operation = drill.operations.size() == 1
                              ? drill.operations.front()
                              : drill.operations[pick(random.next(), drill.operations.size())];
    switch (drill.numbers) {
    case TeacherDrill::Numbers::level:
        question_.first = drawOperand(range_, random.next());
        question_.second = drawOperand(range_, random.next());
        break;
    case TeacherDrill::Numbers::ranges: {
        const auto range = [](TeacherDrill::Range r) {
            return OperandRange{static_cast<std::int16_t>(r.from),
                                static_cast<std::int16_t>(r.to + 1)};
        };
        question_.first = drawOperand(range(drill.first), random.next());
        question_.second = drawOperand(range(drill.second), random.next());
        break;
    }
    case TeacherDrill::Numbers::tables: {
        // One of 1 to 10 with a table's number: k + t, (k + t) - t, k × t, (k × t) / t.
        const float k = drawOperand({1, 11}, random.next());
        const auto t = static_cast<float>(drill.tables[pick(random.next(), drill.tables.size())]);
        switch (question_.operation) {
        case Operation::plus:
        case Operation::times:
            question_.first = k;
            break;
        case Operation::minus:
            question_.first = k + t;
            break;
        case Operation::dividedBy:
            question_.first = k * t;
            break;
        }
        question_.second = t;
        break;
    }
    case TeacherDrill::Numbers::doubles: {
        // A number of 1 to 10 and its double: n + n, 2n - n, 2 × n, 2n / 2.
        const float n = drawOperand({1, 11}, random.next());
        switch (question_.operation) {
        case Operation::plus:
            question_.first = n;
            question_.second = n;
            break;
        case Operation::minus:
            question_.first = 2 * n;
            question_.second = n;
            break;
        case Operation::times:
            question_.first = 2;
            question_.second = n;
            break;
        case Operation::dividedBy:
            question_.first = 2 * n;
            question_.second = 2;
            break;
        }
        break;
    }
    case TeacherDrill::Numbers::given:
        break; // drawn above
    }
}

// The question drawn becomes one that misses a number, with exactly one answer among the
// drill's numbers: which of the two it misses is drawn too. A division is drawn afresh
// as a divisor of its numbers times a whole quotient that keeps the dividend within its
// own (so that the quotient shown is exact and one dividend or divisor gives it); a
// product keeps a known factor other than 0. Given facts that cannot miss a number so
// (7 / 3, 0 × 0) are asked for their answer.
void Drill::askForANumber(RandomSource& random) {
    const TeacherDrill& drill = *teacherDrill_;
    const bool drawn = drill.numbers == TeacherDrill::Numbers::level ||
                       drill.numbers == TeacherDrill::Numbers::ranges;
    for (int attempt = 0;; ++attempt) {
        if (drawn && question_.operation == Operation::dividedBy) {
            // (Not a structured binding: the lambda below takes these, which clang 14 cannot.)
            const auto ranges = operandRanges(drill);
            const TeacherDrill::Range dividends = ranges.first;
            const TeacherDrill::Range divisors = ranges.second;
            const auto fits = [&](int b) {
                const auto quotients = wholeQuotients(b, dividends);
                return quotients.first <= quotients.second;
            };
            int divisor = 0;
            for (int tries = 0; tries < 40 && divisor == 0; ++tries) {
                const OperandRange range{static_cast<std::int16_t>(divisors.from),
                                         static_cast<std::int16_t>(divisors.to + 1)};
                const int b = std::max(1, static_cast<int>(drawOperand(range, random.next())));
                divisor = fits(b) ? b : 0;
            }
            for (int b = std::max(divisors.from, 1); b <= divisors.to && divisor == 0; ++b) {
                divisor = fits(b) ? b : 0;
            }
            if (divisor == 0) {
                return; // (no drill a teacher can set: its problem says so)
            }
            const auto [lowest, highest] = wholeQuotients(divisor, dividends);
            const auto count = static_cast<std::size_t>(highest - lowest + 1);
            const int quotient = lowest + static_cast<int>(pick(random.next(), count));
            question_.first = static_cast<float>(divisor * quotient);
            question_.second = static_cast<float>(divisor);
        }
        const int first = static_cast<int>(question_.first);
        const int second = static_cast<int>(question_.second);
        Missing missing = pick(random.next(), 2) == 0 ? Missing::first : Missing::second;
        if (!oneAnswer(question_.operation, first, second, missing == Missing::first)) {
            missing = missing == Missing::first ? Missing::second : Missing::first;
        }
        if (oneAnswer(question_.operation, first, second, missing == Missing::first)) {
            question_.missing = missing;
            return;
        }
        if (!drawn || attempt == 40) {
            return; // asked for its answer
        }
        drawFromNumbers(random); // a product of 0 and 0: drawn afresh
    }
}

Expected Drill::expectedOf(const Question& q) {
    switch (q.missing) {
    case Missing::first:
        return Expected{q.first, readDecimal(singleToText(q.first, "."))};
    case Missing::second:
        return Expected{q.second, readDecimal(singleToText(q.second, "."))};
    case Missing::answer:
        break;
    }
    return expectedAnswer(q.operation, q.first, q.second);
}

Drill::Mark Drill::markAnswer(std::string_view typed) {
    lastRight_.reset();
    if (over_) {
        return Mark::Missing; // (nothing is asked any more)
    }
    if (typed.empty()) {
        return Mark::Missing;
    }

    expected_ = expectedOf(question_);
    const bool right = isCorrect(typed, expected_);
    lastRight_ = right;
    const Mark mark = right ? Mark::Correct : Mark::Wrong;
    firstToComeBack_ = false;
    // The time from the question showing to its answer, in whole tenths (an hour at most:
    // a pupil who left the drill standing took no longer over the sum).
    const std::int64_t now = clock_ ? clock_->milliseconds() : 0;
    const auto tenths =
        static_cast<int>(std::clamp<std::int64_t>((now - shownAt_) / 100, 0, 36000));
    answers_.push_back({question_, std::string(typed), right, tenths, repeating_});
    shownAt_ = now;

    if (repeating_) {
        // A question that came back: right, it is done; wrong, it comes back again after
        // the others. Nothing is counted again.
        const Question again = comingBack_.front();
        comingBack_.erase(comingBack_.begin());
        if (!right) {
            comingBack_.push_back(again);
        }
    } else {
        ++answered_;
        correct_ += right ? 1 : 0;
        if (!right && teacherDrill_ && teacherDrill_->repeatMissed) {
            missed_.push_back(question_);
        }
        record_.correctCount = correct_;
        record_.answeredCount = answered_;
        if (answered_ == questions_) {
            if (missed_.empty()) {
                over_ = true;
                return mark;
            }
            // The questions answered wrong come back, in another order.
            repeating_ = true;
            firstToComeBack_ = true;
            cameBack_ = static_cast<int>(missed_.size());
            comingBack_ = missed_;
            for (std::size_t i = comingBack_.size(); i > 1; --i) {
                std::swap(comingBack_[i - 1], comingBack_[pick(draws().next(), i)]);
            }
            if (comingBack_.size() > 1 &&
                std::equal(comingBack_.begin(), comingBack_.end(), missed_.begin(),
                           [](const Question& a, const Question& b) {
                               return a.operation == b.operation && a.first == b.first &&
                                      a.second == b.second;
                           })) {
                std::rotate(comingBack_.begin(), comingBack_.begin() + 1, comingBack_.end());
            }
        }
    }
    if (repeating_) {
        if (comingBack_.empty()) {
            over_ = true;
            return mark;
        }
        question_ = comingBack_.front();
    } else {
        drawQuestion();
    }
    return mark;
}

} // namespace talsmedja
