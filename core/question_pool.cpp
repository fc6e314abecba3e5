// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/question_pool.hpp"

#include <algorithm>
#include <tuple>

namespace talsmedja {
namespace {

using Fact = TeacherDrill::Fact;
using Range = TeacherDrill::Range;

// One of `count` things, by a value r from the source (0 <= r < 1).
std::size_t pick(float r, std::size_t count) {
    return std::min(count - 1, static_cast<std::size_t>(r * static_cast<float>(count)));
}

int uniform(RandomSource& random, int from, int to) {
    return from + static_cast<int>(pick(random.next(), static_cast<std::size_t>(to - from + 1)));
}

// Gives `take` every question of the pool, until it says to stop (false); whether it was
// given them all. Tables and doubles have the shapes their questions always have: k + t,
// (k + t) - t, k × t, (k × t) / t; n + n, 2n - n, 2 × n, 2n / 2.
template <typename Take>
bool eachQuestion(const TeacherDrill& d, Operation op, bool missing, Take take) {
    switch (d.numbers) {
    case TeacherDrill::Numbers::tables:
        for (const int t : d.tables) {
            for (int k = 1; k <= 10; ++k) {
                const int first = op == Operation::minus       ? k + t
                                  : op == Operation::dividedBy ? k * t
                                                               : k;
                if (!take(Fact{op, first, t})) {
                    return false;
                }
            }
        }
        return true;
    case TeacherDrill::Numbers::doubles:
        for (int n = 1; n <= 10; ++n) {
            const Fact f = op == Operation::plus    ? Fact{op, n, n}
                           : op == Operation::minus ? Fact{op, 2 * n, n}
                           : op == Operation::times ? Fact{op, 2, n}
                                                    : Fact{op, 2 * n, 2};
            if (!take(f)) {
                return false;
            }
        }
        return true;
    case TeacherDrill::Numbers::level:
    case TeacherDrill::Numbers::ranges: {
        const auto [first, second] = operandRanges(d);
        if (op == Operation::dividedBy && missing) {
            // A divisor times a whole quotient, the dividend within the drill's numbers.
            for (int b = std::max(second.from, 1); b <= second.to; ++b) {
                const auto [least, most] = wholeQuotients(b, first);
                for (int q = least; q <= most; ++q) {
                    if (!take(Fact{op, b * q, b})) {
                        return false;
                    }
                }
            }
            return true;
        }
        for (int a = first.from; a <= first.to; ++a) {
            for (int b = second.from; b <= second.to; ++b) {
                const bool asked = (op != Operation::dividedBy || b > 0) &&
                                   (op != Operation::minus || d.belowZero || b <= a) &&
                                   (op != Operation::times || !missing || a > 0 || b > 0);
                if (asked && !take(Fact{op, a, b})) {
                    return false;
                }
            }
        }
        return true;
    }
    case TeacherDrill::Numbers::given:
        break; // dealt by the drill itself
    }
    return true;
}

} // namespace

QuestionPool::QuestionPool(const TeacherDrill& drill, Operation operation, bool missing)
    : operation_(operation), missing_(missing), belowZero_(drill.belowZero) {
    std::tie(first_, second_) = operandRanges(drill);
    dealt_ = eachQuestion(drill, operation, missing, [&](const Fact& f) {
        if (all_.size() == poolDealtMost) {
            return false;
        }
        all_.push_back(f);
        return true;
    });
    if (!dealt_) {
        all_ = {};
        if (operation == Operation::dividedBy && missing) {
            // Every quotient some divisor of the drill's gives within its dividends.
            for (int q = 1; q <= first_.to; ++q) {
                const int least = std::max(second_.from, (std::max(first_.from, 1) + q - 1) / q);
                if (least <= std::min(second_.to, first_.to / q)) {
                    quotients_.push_back(q);
                }
            }
        }
    }
    remaining_ = all_;
}

void QuestionPool::newRound() {
    remaining_ = all_;
    asked_.clear();
}

Fact QuestionPool::sample(RandomSource& random) const {
    const Range a = first_;
    const Range b = second_;
    switch (operation_) {
    case Operation::dividedBy:
        if (missing_ && !quotients_.empty()) {
            const int q = quotients_[pick(random.next(), quotients_.size())];
            const int least = std::max(b.from, (std::max(a.from, 1) + q - 1) / q);
            const int divisor = uniform(random, least, std::min(b.to, a.to / q));
            return {operation_, divisor * q, divisor};
        }
        return {operation_, uniform(random, a.from, a.to),
                uniform(random, std::max(b.from, 1), b.to)};
    case Operation::minus:
        if (!belowZero_) {
            // The first number is one the second can be taken from.
            const int first = uniform(random, std::max(a.from, b.from), a.to);
            return {operation_, first, uniform(random, b.from, std::min(b.to, first))};
        }
        break;
    case Operation::times:
        if (missing_) {
            for (;;) {
                const Fact f{operation_, uniform(random, a.from, a.to),
                             uniform(random, b.from, b.to)};
                if (f.first > 0 || f.second > 0) {
                    return f; // (0 × ? = 0 has every answer: the drill's problem rules out 0 × 0
                              // only)
                }
            }
        }
        break;
    case Operation::plus:
        break;
    }
    return {operation_, uniform(random, a.from, a.to), uniform(random, b.from, b.to)};
}

Fact QuestionPool::draw(RandomSource& random) {
    if (!dealt_) {
        // Larger than any drill's count of questions: a question drawn again is passed over.
        Fact f = sample(random);
        for (int tries = 0; tries < 1000 && !asked_.insert(f).second; ++tries) {
            f = sample(random);
        }
        return f;
    }
    if (remaining_.empty()) {
        newRound();
    }
    if (remaining_.empty()) {
        return {operation_, first_.from, std::max(second_.from, 1)}; // (no drill without a problem)
    }
    std::size_t at = 0;
    if (operation_ == Operation::dividedBy && missing_) {
        // By quotient first, each as likely as the next, then one of its questions.
        std::vector<int> quotients;
        for (const Fact& f : remaining_) {
            quotients.push_back(f.first / f.second);
        }
        std::sort(quotients.begin(), quotients.end());
        quotients.erase(std::unique(quotients.begin(), quotients.end()), quotients.end());
        const int q = quotients[pick(random.next(), quotients.size())];
        std::vector<std::size_t> with;
        for (std::size_t i = 0; i < remaining_.size(); ++i) {
            if (remaining_[i].first / remaining_[i].second == q) {
                with.push_back(i);
            }
        }
        at = with[pick(random.next(), with.size())];
    } else {
        at = pick(random.next(), remaining_.size());
    }
    const Fact f = remaining_[at];
    remaining_[at] = remaining_.back();
    remaining_.pop_back();
    return f;
}

} // namespace talsmedja
