// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// One drill: ten questions, or as many as a teacher's drill sets (5 to 50); the operand
// range, drawing the operands (drawQuestion) and marking an answer (markAnswer). It is the
// drill alone, with no window: what it asks, what it has counted and how the last answer
// was marked. The quiz window shows it, and a teacher's copy replays a pupil's drill with
// it.
#pragma once

#include "core/clock.hpp"
#include "core/number_text.hpp"
#include "core/question_pool.hpp"
#include "core/random_source.hpp"
#include "core/record.hpp"
#include "core/teacher_drill.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

inline constexpr int questionsPerDrill = 10; // the ordinary drill's

// floor((end - lowest) × r + lowest), product and sum in single precision. Built
// without contraction into a fused multiply-add, which would round differently.
float drawOperand(OperandRange range, float r);

// The expected answer to first <op> second: the single `value` the quiz window shows
// after a wrong answer, and the exact decimal that a typed answer must equal. For a
// division, the value is the quotient rounded to two decimals.
struct Expected {
    float value = 0;
    std::optional<Decimal> exact; // none only if the value is no finite number
};
Expected expectedAnswer(Operation operation, float first, float second);

// Whether the typed text is the expected answer, compared as exact decimals: "2,680"
// is 2,68, but "0,3300001" is not 0,33 however close the singles are. Text that is no
// number is simply not the answer.
bool isCorrect(std::string_view typed, const Expected& expected);

// How a teacher's drill draws its questions: as programs did before its pools (a result
// handed in by one of them is marked again from the questions it drew), or from pools that
// ask nothing again until every question has come, with no difference below zero unless
// the drill asks for one.
enum class DrawnAs { beforePools = 1, fromPools = 2 };

class Drill {
public:
    enum class Mark {
        Missing, // empty answer: nothing counted, the quiz window opens its notice
        Correct,
        Wrong,
    };

    // Which number a question asks for: the answer (7 + 5 = ?), or one of the operands
    // (7 + ? = 12, ? × 6 = 42).
    enum class Missing { answer, first, second };

    // One question: its operation and operands, and what it asks for.
    struct Question {
        Operation operation = Operation::plus;
        float first = 0;
        float second = 0;
        Missing missing = Missing::answer;
        friend bool operator==(const Question&, const Question&) = default;
    };

    // One answer marked, in the order given.
    struct Answered {
        Question question;
        std::string typed;
        bool right = false;
        int tenths = 0;        // how long the pupil took over it, in whole tenths of a second
        bool cameBack = false; // a question answered wrong, come back
    };

    // Loads the drill: the range from the record's level, the first question drawn
    // and shown. With a teacher's drill, its operations, numbers and count instead, and
    // where it asks for it, the questions answered wrong come back after the last one,
    // in another order, until each is answered right, not counted again. A teacher's
    // drill draws every question, and the order they come back in, from a seed of its
    // own: `seed`, or one drawn from `random`, as `drawnAs` says. `clock` times each
    // answer (none: each takes no time). The record (with an operation and a level
    // chosen), the source, the clock and the teacher's drill must outlive the drill.
    Drill(Record& record, RandomSource& random, const TeacherDrill* teacherDrill = nullptr,
          Clock* clock = nullptr, std::optional<std::uint32_t> seed = std::nullopt,
          DrawnAs drawnAs = DrawnAs::fromPools);

    void drawQuestion();
    // Marks `typed` as the answer to the question on show, and moves on to the next one
    // (or ends the drill). An empty answer is no answer: nothing is counted.
    Mark markAnswer(std::string_view typed);

    // The answer a question expects: its result, or the number it misses.
    static Expected expectedOf(const Question& question);

    // Whether every question has been answered (and every one that came back, right).
    bool over() const { return over_; }
    // How the last answer was marked: right or wrong; none before the first, and after an
    // empty one.
    std::optional<bool> lastRight() const { return lastRight_; }
    // The counts as the drill counts them: each question once, however often it came back.
    int answered() const { return answered_; }
    int correct() const { return correct_; }
    // Whether the questions answered wrong are coming back now.
    bool comingBack() const { return repeating_ && !over_; }

    // The value the last answer marked expected.
    float expectedValue() const { return expected_.value; }
    // The question on show (the last one asked, once the drill is over).
    const Question& question() const { return question_; }
    // How many questions answered wrong have come back (none without a teacher's drill
    // that asks for it).
    int cameBack() const { return cameBack_; }
    // Whether the question on show is the first of those that come back: the pupil is
    // told they come now.
    bool firstToComeBack() const { return firstToComeBack_; }
    // Every answer marked so far, in order.
    const std::vector<Answered>& answers() const { return answers_; }
    // The seed a teacher's drill draws from (0 for the ordinary drill).
    std::uint32_t seed() const { return seed_; }

private:
    void drawFromNumbers(RandomSource& random);
    void askForANumber(RandomSource& random);
    void drawFromPools(RandomSource& random);
    void missANumber(RandomSource& random);
    QuestionPool& poolOf(Operation operation, bool missing);
    RandomSource& draws() { return seeded_ ? *seeded_ : random_; }

    Record& record_;
    RandomSource& random_;
    const TeacherDrill* teacherDrill_;
    Clock* clock_;
    std::optional<SeededRandom> seeded_; // a teacher's drill's own
    std::uint32_t seed_ = 0;
    DrawnAs drawnAs_;
    // Each operation's, asked for the answer and missing a number, as they are first drawn.
    std::vector<std::optional<QuestionPool>> pools_ = std::vector<std::optional<QuestionPool>>(8);
    std::int64_t shownAt_ = 0; // when the question on show was shown
    bool over_ = false;
    std::optional<bool> lastRight_;

    Question question_;
    int questions_ = questionsPerDrill;
    int answered_ = 0;
    int correct_ = 0;
    OperandRange range_;
    Expected expected_{0, Decimal{}};      // 0 until the first answer is marked
    std::vector<Question> missed_;         // answered wrong, to come back
    std::vector<Question> comingBack_;     // coming back now, the next first
    std::vector<TeacherDrill::Fact> deck_; // given facts still to come this round
    bool repeating_ = false;
    bool firstToComeBack_ = false;
    int cameBack_ = 0;
    std::vector<Answered> answers_;
};

} // namespace talsmedja
