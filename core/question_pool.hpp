// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The questions a teacher's drill can ask of one operation, in one form (asked for the
// answer, or missing a number), drawn so that none comes again before every one has come:
// a pupil who meets "8 - 4" three times in ten learns nothing from the second and third.
// A small pool is dealt like a deck, in rounds; one larger than any drill's count of
// questions cannot be used up by a drill, and is drawn from, passing over what it asked.
//
// A division that misses a number is drawn by its quotient first, every quotient the
// drill's numbers allow as likely as the next, and then a divisor that gives it: drawn
// by divisor, most of 10 to 99 fit only once into 99, and nearly every question would be
// "? / 68 = 1".
#pragma once

#include "core/random_source.hpp"
#include "core/teacher_drill.hpp"

#include <cstddef>
#include <set>
#include <vector>

namespace talsmedja {

// The most questions a pool deals as a deck; a larger one is drawn from as it stands.
inline constexpr std::size_t poolDealtMost = 10000;

class QuestionPool {
public:
    // The pool of `drill` (numbers from a level, from-to ranges, tables, or doubles and
    // halves; given facts are dealt by the drill itself) for `operation`, asked for the
    // answer or with a number `missing`. The drill must have no problem.
    QuestionPool(const TeacherDrill& drill, Operation operation, bool missing);

    // Whether every question of the pool has come this round.
    bool usedUp() const { return dealt_ && remaining_.empty(); }
    // A question not asked this round (its operation, its first and second number).
    TeacherDrill::Fact draw(RandomSource& random);
    // Every question may come again.
    void newRound();

    // How many questions the pool holds, up to poolDealtMost + 1 (more than that: large).
    std::size_t size() const { return dealt_ ? all_.size() : poolDealtMost + 1; }

private:
    TeacherDrill::Fact sample(RandomSource& random) const;

    Operation operation_;
    bool missing_;
    TeacherDrill::Range first_;
    TeacherDrill::Range second_;
    bool belowZero_;
    bool dealt_ = false;                        // a deck, not a large pool
    std::vector<TeacherDrill::Fact> all_;       // a deck's every question
    std::vector<TeacherDrill::Fact> remaining_; // of this round
    std::set<TeacherDrill::Fact> asked_;        // a large pool's, so far
    std::vector<int> quotients_;                // a large division's that misses a number
};

} // namespace talsmedja
