// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drill.hpp"
#include "core/record.hpp"
#include "core/teacher_drill.hpp"
#include "tests/support/scripted_random.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace talsmedja;
using talsmedja::test::ScriptedRandom;

namespace {

const float largestDraw = std::nextafter(1.0f, 0.0f);

// A drill whose questions are exactly `pairs`, in order (then they repeat).
struct ScriptedDrill {
    ScriptedDrill(Operation op, Level level, const std::vector<std::pair<int, int>>& pairs) {
        record.operation = op;
        record.level = level;
        const auto range = rangeFor(level);
        random.playPairs(pairs, range.lowest, range.end);
        drill.emplace(record, random);
    }

    Drill::Mark answer(const std::string& typed) { return drill->markAnswer(typed); }
    // The value the last mark expected, as the quiz window writes it with a comma.
    std::string expected() const { return singleToText(drill->expectedValue(), ","); }
    int first() const { return int(drill->question().first); }
    int second() const { return int(drill->question().second); }

    Record record;
    ScriptedRandom random;
    std::optional<Drill> drill;
};

TEST(Vocabulary, GivesSignsAndNames) {
    EXPECT_EQ(signOf(Operation::plus), "+");
    EXPECT_EQ(signOf(Operation::minus), "-");
    EXPECT_EQ(signOf(Operation::times), "*");
    EXPECT_EQ(signOf(Operation::dividedBy), "/");
    EXPECT_EQ(displayNameOf(Level::easy), "Lätt");
    EXPECT_EQ(displayNameOf(Level::medium), "Medel");
    EXPECT_EQ(displayNameOf(Level::hard), "Svår");
}

TEST(OperandRange, FollowsTheLevelAndNeverReachesItsEnd) {
    struct Case {
        Level level;
        int lowest;
        int highest;
    };
    for (const Case c :
         {Case{Level::easy, 1, 9}, Case{Level::medium, 10, 99}, Case{Level::hard, 10, 999}}) {
        const auto range = rangeFor(c.level);
        EXPECT_EQ(drawOperand(range, 0.0f), c.lowest) << c.lowest;
        EXPECT_EQ(drawOperand(range, largestDraw), c.highest) << c.lowest;
        EXPECT_EQ(drawOperand(range, ClockRandom::fromBits(0xFFFFFF)), c.highest) << c.lowest;
    }
    // The hardest level starts at 10, not 100.
    EXPECT_EQ(drawOperand(rangeFor(Level::hard), 0.05f), 59);
}

TEST(OperandRange, EveryOperandOfALevelCanBeDrawn) {
    for (const Level level : {Level::easy, Level::medium, Level::hard}) {
        const auto range = rangeFor(level);
        for (int k = range.lowest; k < range.end; ++k) {
            EXPECT_EQ(drawOperand(range, ScriptedRandom::valueFor(k, range.lowest, range.end)), k);
        }
    }
}

TEST(ClockRandom, StaysInsideTheUnitIntervalAsSingles) {
    ClockRandom random;
    EXPECT_LT(ClockRandom::fromBits(0xFFFFFFFF), 1.0f);
    EXPECT_EQ(ClockRandom::fromBits(0), 0.0f);
    const auto range = rangeFor(Level::easy);
    bool seen[10] = {};
    for (int i = 0; i < 20000; ++i) {
        if (i % 2 == 0) {
            random.reseed();
        }
        const float r = random.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        seen[static_cast<int>(drawOperand(range, r))] = true;
    }
    for (int k = 1; k <= 9; ++k) {
        EXPECT_TRUE(seen[k]) << k; // uniform enough that no operand goes missing
    }
}

TEST(Drill, LoadsWithTheFirstQuestionOnShow) {
    ScriptedDrill d(Operation::plus, Level::hard, {{10, 999}});
    EXPECT_EQ(d.first(), 10);
    EXPECT_EQ(d.second(), 999);
    EXPECT_EQ(d.drill->answered(), 0);
    EXPECT_EQ(d.drill->correct(), 0);
    EXPECT_EQ(d.drill->lastRight(), std::nullopt);
    EXPECT_FALSE(d.drill->over());
    EXPECT_EQ(d.drill->expectedValue(), 0.0f);
    EXPECT_EQ(d.random.reseeds, 1); // reseeded once before the pair
}

TEST(MarkAnswer, MarksTheWorkedExamples) {
    struct Case {
        Operation op;
        int a;
        int b;
        const char* typed;
        bool correct;
        const char* shown; // lblFEL after a wrong answer
    };
    const Case cases[] = {
        {Operation::plus, 7, 5, "12", true, ""},
        {Operation::minus, 3, 8, "-5", true, ""},
        {Operation::times, 6, 7, "41", false, "42"},
        {Operation::dividedBy, 1, 3, "0,33", true, ""},
        {Operation::dividedBy, 1, 3, "0,333", false, "0,33"},
        {Operation::dividedBy, 1, 8, "0,13", true, ""},
        {Operation::dividedBy, 2, 4, "0,5", true, ""},
        {Operation::dividedBy, 9, 6, "1,49", false, "1,5"},
        {Operation::dividedBy, 9, 6, "1,50", true, ""},
        {Operation::dividedBy, 9, 6, "1.5", true, ""},
        {Operation::minus, 4, 4, "1", false, "0"},
        {Operation::minus, 4, 4, "-0", true, ""},
        {Operation::times, 9, 9, "81,000", true, ""},
        {Operation::plus, 7, 5, "012", true, ""},
    };
    for (const auto& c : cases) {
        ScriptedDrill d(c.op, Level::easy, {{c.a, c.b}, {1, 1}});
        const auto mark = d.answer(c.typed);
        const auto where = std::string(signOf(c.op)) + " " + std::to_string(c.a) + ", " +
                           std::to_string(c.b) + " typed " + c.typed;
        EXPECT_EQ(mark, c.correct ? Drill::Mark::Correct : Drill::Mark::Wrong) << where;
        EXPECT_EQ(d.drill->lastRight(), c.correct) << where;
        if (!c.correct) {
            EXPECT_EQ(d.expected(), c.shown) << where;
        }
        EXPECT_EQ(d.drill->answered(), 1) << where;
        EXPECT_EQ(d.drill->correct(), c.correct ? 1 : 0) << where;
    }
}

TEST(MarkAnswer, NeverAcceptsANearMiss) {
    struct Case {
        Operation op;
        Level level;
        int a;
        int b;
        const char* typed;
    };
    // Each of these equals the expected answer in single precision, but not exactly.
    const Case cases[] = {
        {Operation::times, Level::hard, 999, 999, "998001,01"},
        {Operation::dividedBy, Level::easy, 1, 3, "0,33000001"},
        {Operation::plus, Level::hard, 999, 999, "1998,00001"},
        {Operation::dividedBy, Level::hard, 13, 40, "0,330000001"},
    };
    for (const auto& c : cases) {
        const auto expected =
            expectedAnswer(c.op, static_cast<float>(c.a), static_cast<float>(c.b));
        ASSERT_EQ(textToSingle(c.typed), expected.value) << c.typed << " is no near miss";
        ScriptedDrill d(c.op, c.level, {{c.a, c.b}});
        EXPECT_EQ(d.answer(c.typed), Drill::Mark::Wrong) << c.typed;
    }
    ScriptedDrill d(Operation::dividedBy, Level::easy, {{1, 3}});
    EXPECT_EQ(d.answer("0,3300001"), Drill::Mark::Wrong);
}

TEST(MarkAnswer, CountsTextThatIsNoNumberAsAWrongAnswer) {
    for (const char* typed : {"-", ",", ".", "1,2,3", "5-5", "--", "12345678901234567890"}) {
        ScriptedDrill d(Operation::plus, Level::easy, {{2, 3}, {4, 4}});
        EXPECT_EQ(d.answer(typed), Drill::Mark::Wrong) << typed;
        EXPECT_EQ(d.drill->answered(), 1) << typed;
        EXPECT_EQ(d.drill->correct(), 0) << typed;
        EXPECT_EQ(d.expected(), "5") << typed;
        EXPECT_EQ(d.record.answeredCount, 1) << typed;
        EXPECT_EQ(d.first(), 4) << typed; // and the drill goes on
    }
}

TEST(MarkAnswer, AnEmptyAnswerForgetsTheMarkAndChangesNothingElse) {
    ScriptedDrill d(Operation::times, Level::easy, {{6, 7}, {2, 2}});
    d.answer("41");
    ASSERT_EQ(d.drill->lastRight(), false);
    const Drill::Question before = d.drill->question();
    const auto reseeds = d.random.reseeds;

    EXPECT_EQ(d.answer(""), Drill::Mark::Missing);
    EXPECT_EQ(d.drill->lastRight(), std::nullopt);
    EXPECT_EQ(d.expected(), "42"); // kept for the hidden label, not cleared
    EXPECT_EQ(d.drill->answered(), 1);
    EXPECT_EQ(d.drill->correct(), 0);
    EXPECT_EQ(d.drill->question(), before);
    EXPECT_EQ(d.drill->answers().size(), 1u);
    EXPECT_EQ(d.random.reseeds, reseeds);
    EXPECT_EQ(d.record.answeredCount, 1);
}

TEST(MarkAnswer, EndsTheDrillAfterTenAnswersNotCountingEmptyOnes) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 1; i <= 10; ++i) {
        pairs.emplace_back(i % 9 + 1, 2);
    }
    ScriptedDrill d(Operation::plus, Level::easy, pairs);
    int correct = 0;
    for (int i = 0; i < 10; ++i) {
        ASSERT_FALSE(d.drill->over());
        EXPECT_EQ(d.answer(""), Drill::Mark::Missing);
        const int a = pairs[static_cast<std::size_t>(i)].first;
        ASSERT_EQ(d.first(), a);
        const bool right = i % 3 != 0;
        correct += right;
        d.answer(std::to_string(right ? a + 2 : a + 3));
        // The record follows every marked answer, not only the last.
        EXPECT_EQ(d.record.answeredCount, i + 1);
        EXPECT_EQ(d.record.correctCount, correct);
    }
    EXPECT_TRUE(d.drill->over());
    EXPECT_EQ(d.drill->answered(), 10);
    EXPECT_EQ(d.drill->correct(), 6);
    // The tenth question and its mark stay; nothing new is drawn.
    EXPECT_EQ(d.first(), pairs[9].first);
    EXPECT_EQ(d.drill->lastRight(), false); // the last one was wrong
    EXPECT_EQ(d.expected(), std::to_string(pairs[9].first + 2));
    EXPECT_EQ(d.drill->answers().size(), 10u);
    EXPECT_EQ(d.random.reseeds, 10);
}

TEST(MarkAnswer, EitherSeparatorReads) {
    for (const char* typed : {"0,33", "0.33"}) {
        ScriptedDrill d(Operation::dividedBy, Level::easy, {{1, 3}});
        EXPECT_EQ(d.answer(typed), Drill::Mark::Correct) << typed;
    }
}

TEST(MarkAnswer, ANewDrillOverwritesTheCountsOnlyWhenItsFirstAnswerIsMarked) {
    Record record{"Ada", Operation::plus, Level::easy, 7, 10};
    ScriptedRandom random({0.5f});
    Drill drill(record, random);
    EXPECT_EQ(record.correctCount, 7);
    EXPECT_EQ(record.answeredCount, 10);
    drill.markAnswer("x");
    EXPECT_EQ(record.correctCount, 0);
    EXPECT_EQ(record.answeredCount, 1);
}

// A teacher's drill draws from a seed of its own: the same seed, the same questions and
// the same order of those that come back, whatever the program's own source gives.
TEST(TeacherDrillDraw, TheSameSeedDrawsTheSameDrill) {
    TeacherDrill teacher;
    teacher.operations = {Operation::plus, Operation::minus, Operation::times};
    teacher.numbers = TeacherDrill::Numbers::ranges;
    teacher.first = {0, 99};
    teacher.second = {0, 99};
    teacher.questions = 20;
    teacher.repeatMissed = true;
    const auto questionsOf = [&](std::uint32_t seed, float source) {
        Record record;
        ScriptedRandom random({source});
        Drill drill(record, random, &teacher, nullptr, seed);
        std::vector<std::string> asked;
        while (!drill.over()) {
            const Drill::Question q = drill.question();
            asked.push_back(std::string(signOf(q.operation)) + std::to_string(int(q.first)) + "," +
                            std::to_string(int(q.second)));
            // A third wrong the first time round, and every one right once back.
            const bool wrong = asked.size() <= 20 && asked.size() % 3 == 0;
            drill.markAnswer(singleToText(
                expectedAnswer(q.operation, q.first, q.second).value + (wrong ? 1 : 0), ","));
        }
        EXPECT_EQ(random.reseeds, 0) << "the program's source is not used";
        return asked;
    };
    EXPECT_EQ(questionsOf(42, 0.1f), questionsOf(42, 0.9f));
    EXPECT_NE(questionsOf(42, 0.1f), questionsOf(43, 0.1f));
    EXPECT_GT(questionsOf(42, 0.1f).size(), 20u) << "missed ones came back";
    // Without a seed of its own it draws one from the program's source.
    Record record;
    ScriptedRandom random({0.25f, 0.5f});
    const Drill drill(record, random, &teacher);
    EXPECT_EQ(drill.seed(), (4194304u << 8) ^ 8388608u);
}

// Given facts: each asked once a round, in an order of their own each round, and never the
// same one twice running.
TEST(TeacherDrillDraw, GivenFactsEachInTurn) {
    TeacherDrill teacher;
    teacher.numbers = TeacherDrill::Numbers::given;
    teacher.facts = {{Operation::times, 7, 8}, {Operation::minus, 12, 5}, {Operation::plus, 3, 4}};
    teacher.operations = operationsOf(teacher.facts);
    teacher.questions = 20;
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        Record record;
        ScriptedRandom random({0.5f});
        Drill drill(record, random, &teacher, nullptr, seed);
        std::vector<Drill::Question> asked;
        while (!drill.over()) {
            asked.push_back(drill.question());
            drill.markAnswer("1");
        }
        ASSERT_EQ(asked.size(), 20u);
        for (std::size_t round = 0; round + 3 <= asked.size(); round += 3) {
            std::set<float> firsts{asked[round].first, asked[round + 1].first,
                                   asked[round + 2].first};
            EXPECT_EQ(firsts, (std::set<float>{7, 12, 3})) << "seed " << seed;
        }
        for (std::size_t i = 1; i < asked.size(); ++i) {
            EXPECT_FALSE(asked[i] == asked[i - 1]) << "seed " << seed << " at " << i;
        }
    }
}

// Every answer is kept as given: its question, text, mark, the time it took in whole
// tenths, and whether it came back.
TEST(TeacherDrillDraw, EveryAnswerIsKeptWithItsTime) {
    TeacherDrill teacher;
    teacher.operations = {Operation::times};
    teacher.numbers = TeacherDrill::Numbers::tables;
    teacher.tables = {3};
    teacher.questions = 5;
    teacher.repeatMissed = true;
    Record record;
    ScriptedRandom random({0.5f});
    SetClock clock;
    clock.pass(123456); // the time of day the drill starts at is nothing to it
    Drill drill(record, random, &teacher, &clock, 7);
    const int waits[] = {2099, 100, 0, 36001000, 550, 1000};
    std::vector<std::string> typed;
    for (const int wait : waits) {
        ASSERT_FALSE(drill.over());
        const Drill::Question q = drill.question();
        typed.push_back(typed.size() == 1 ? "0" : std::to_string(int(q.first * q.second)));
        clock.pass(wait);
        drill.markAnswer(typed.back());
    }
    EXPECT_TRUE(drill.over());
    const auto& answers = drill.answers();
    ASSERT_EQ(answers.size(), 6u);
    const int tenths[] = {20, 1, 0, 36000, 5, 10};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].typed, typed[i]);
        EXPECT_EQ(answers[i].tenths, tenths[i]) << i;
        EXPECT_EQ(answers[i].right, i != 1);
        EXPECT_EQ(answers[i].cameBack, i == 5);
    }
    EXPECT_EQ(answers[5].question, answers[1].question);
}

// A question that misses a number has exactly one answer among whole numbers: of every
// x from 0 to the most a drill holds, one alone put in the number's place gives the result
// shown, by the program's own marking. Drawn for each form and operation from small
// numbers, over enough draws that every question they can ask comes; and each is marked
// right with its answer and wrong with any other.
TEST(TeacherDrillDraw, EveryQuestionMissingANumberHasOneAnswer) {
    using N = TeacherDrill::Numbers;
    using F = TeacherDrill::Form;
    struct Numbers {
        const char* name;
        N numbers;
        TeacherDrill::Range first;
        TeacherDrill::Range second;
    };
    const Numbers kinds[] = {
        {"0-4 and 0-4", N::ranges, {0, 4}, {0, 4}}, {"0-6 and 1-3", N::ranges, {0, 6}, {1, 3}},
        {"tables of 2 and 3", N::tables, {}, {}},   {"doubles", N::doubles, {}, {}},
        {"the easy level", N::level, {}, {}},
    };
    for (const Operation op :
         {Operation::plus, Operation::minus, Operation::times, Operation::dividedBy}) {
        for (const Numbers& kind : kinds) {
            for (const F form : {F::missing, F::mix}) {
                TeacherDrill teacher;
                teacher.operations = {op};
                teacher.numbers = kind.numbers;
                teacher.first = kind.first;
                teacher.second = kind.second;
                if (op == Operation::dividedBy) {
                    teacher.second.from = std::max(teacher.second.from, 1); // a divisor
                }
                teacher.tables = {2, 3};
                teacher.form = form;
                teacher.questions = 20;
                ASSERT_FALSE(problemWith(teacher)) << kind.name;
                std::set<std::tuple<int, int, int>> asked;
                int missing = 0;
                for (std::uint32_t seed = 1; seed <= 120; ++seed) {
                    Record record;
                    ScriptedRandom random({0.5f});
                    Drill drill(record, random, &teacher, nullptr, seed);
                    for (int i = 0; i < 20; ++i) {
                        const Drill::Question q = drill.question();
                        const Expected result = expectedAnswer(q.operation, q.first, q.second);
                        if (q.missing != Drill::Missing::answer) {
                            ++missing;
                            asked.insert({int(q.first), int(q.second), int(q.missing)});
                        }
                        const Expected expected = Drill::expectedOf(q);
                        EXPECT_TRUE(isCorrect(singleToText(expected.value, ","), expected));
                        EXPECT_FALSE(isCorrect(singleToText(expected.value + 1, ","), expected));
                        EXPECT_EQ(drill.markAnswer(singleToText(expected.value, ",")),
                                  Drill::Mark::Correct);
                    }
                }
                EXPECT_GT(missing, form == F::missing ? 2399 : 800) << kind.name;
                // Each question asked: one x alone gives its result.
                for (const auto& [a, b, side] : asked) {
                    const bool first = side == int(Drill::Missing::first);
                    const Expected result = expectedAnswer(op, float(a), float(b));
                    int answers = 0;
                    for (int x = first || op != Operation::dividedBy ? 0 : 1; x <= numberMost;
                         ++x) {
                        const Expected put = expectedAnswer(op, first ? float(x) : float(a),
                                                            first ? float(b) : float(x));
                        answers += put.exact == result.exact;
                    }
                    EXPECT_EQ(answers, 1)
                        << kind.name << ": " << a << " " << signOf(op) << " " << b
                        << (first ? ", the first missing" : ", the second missing");
                }
                if (kind.numbers == N::ranges && kind.first.to == 4 && op == Operation::plus) {
                    EXPECT_EQ(asked.size(), 5u * 5u * 2u) << "every question of the numbers";
                }
                if (kind.numbers == N::ranges && kind.first.to == 4 && op == Operation::times) {
                    EXPECT_EQ(asked.size(), 5u * 4u * 2u) << "each but with a known factor of 0";
                }
            }
        }
    }
}

// The questions of one teacher's drill, played through right (nothing comes back).
std::vector<Drill::Question> askedIn(const TeacherDrill& teacher, std::uint32_t seed) {
    Record record;
    ScriptedRandom random({0.5f});
    Drill drill(record, random, &teacher, nullptr, seed);
    std::vector<Drill::Question> asked;
    while (!drill.over()) {
        asked.push_back(drill.question());
        drill.markAnswer(singleToText(Drill::expectedOf(asked.back()).value, ","));
    }
    return asked;
}

TeacherDrill drillOf(std::vector<Operation> operations, TeacherDrill::Numbers numbers,
                     TeacherDrill::Form form = TeacherDrill::Form::answer, int questions = 20) {
    TeacherDrill teacher;
    teacher.operations = std::move(operations);
    teacher.numbers = numbers;
    teacher.form = form;
    teacher.questions = questions;
    teacher.tables = {2, 5};
    return teacher;
}

// Years 1 to 3 work with the natural numbers: a teacher's drill that subtracts asks no
// difference below zero, in any form or kind of numbers, unless it asks for one.
TEST(TeacherDrillDraw, NoDifferenceBelowZeroUnlessTheDrillAsks) {
    using N = TeacherDrill::Numbers;
    using F = TeacherDrill::Form;
    for (const N numbers : {N::level, N::ranges, N::tables, N::doubles}) {
        for (const Level level : {Level::easy, Level::medium}) {
            for (const F form : {F::answer, F::missing, F::mix}) {
                TeacherDrill teacher = drillOf({Operation::plus, Operation::minus}, numbers, form);
                teacher.level = level;
                teacher.first = {0, 9};
                teacher.second = {3, 20};
                ASSERT_FALSE(problemWith(teacher));
                for (std::uint32_t seed = 1; seed <= 60; ++seed) {
                    Record record;
                    ScriptedRandom random({0.5f});
                    Drill drill(record, random, &teacher, nullptr, seed);
                    while (!drill.over()) {
                        const Drill::Question q = drill.question();
                        EXPECT_GE(q.first - q.second * (q.operation == Operation::minus), 0)
                            << int(numbers) << " " << q.first << " - " << q.second;
                        drill.markAnswer(singleToText(Drill::expectedOf(q).value, ","));
                    }
                }
            }
        }
    }
    // Asked for, some come.
    TeacherDrill below = drillOf({Operation::minus}, N::ranges);
    below.first = {0, 9};
    below.second = {3, 20};
    below.belowZero = true;
    int negative = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        for (const Drill::Question& q : askedIn(below, seed)) {
            negative += q.first < q.second;
        }
    }
    EXPECT_GT(negative, 50);
}

// No question comes again until every question the drill can ask has come: a ten-question
// drill of doubles asks ten questions, not "8 - 4" three times. Which number a question
// misses aside (7 + ? = 12 and ? + 5 = 12 are one question missing a number).
TEST(TeacherDrillDraw, NoQuestionAgainUntilEveryOneHasCome) {
    using N = TeacherDrill::Numbers;
    using F = TeacherDrill::Form;
    TeacherDrill small = drillOf({Operation::minus}, N::ranges, F::missing, 25);
    small.first = {0, 3};
    small.second = {0, 3};
    TeacherDrill easy = drillOf({Operation::plus, Operation::times}, N::level, F::answer, 50);
    TeacherDrill divided = drillOf({Operation::dividedBy}, N::level, F::missing, 50);
    TeacherDrill given = drillOf({}, N::given, F::answer, 12);
    given.facts = {{Operation::plus, 1, 2}, {Operation::times, 3, 4}, {Operation::minus, 9, 4}};
    given.operations = operationsOf(given.facts);
    const TeacherDrill drills[] = {
        drillOf({Operation::minus, Operation::dividedBy}, N::doubles, F::answer, 10),
        drillOf({Operation::plus, Operation::minus, Operation::times, Operation::dividedBy},
                N::doubles, F::mix, 50),
        drillOf({Operation::times}, N::tables, F::missing, 50),
        small,
        easy,
        divided,
        given,
    };
    for (const TeacherDrill& teacher : drills) {
        ASSERT_FALSE(problemWith(teacher));
        using Key = std::tuple<Operation, int, int, bool>;
        const auto keyOf = [](const Drill::Question& q) {
            return Key{q.operation, int(q.first), int(q.second),
                       q.missing != Drill::Missing::answer};
        };
        // Every question the drill asks, over many draws.
        std::set<Key> pool;
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            for (const Drill::Question& q : askedIn(teacher, seed)) {
                pool.insert(keyOf(q));
            }
        }
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            std::set<Key> round;
            int again = 0;
            for (const Drill::Question& q : askedIn(teacher, seed)) {
                if (!round.insert(keyOf(q)).second) {
                    EXPECT_EQ(round, pool) << "again before every one came, seed " << seed;
                    round = {keyOf(q)};
                    ++again;
                }
            }
            if (pool.size() >= static_cast<std::size_t>(teacher.questions)) {
                EXPECT_EQ(again, 0) << "seed " << seed;
            }
        }
        EXPECT_GE(pool.size(), 3u);
    }
}

// A division that misses a number asks quotients spread over what the drill's numbers
// allow: at Medel, where most divisors of 10 to 99 fit only once into 99, each of 1 to 9
// about as often as the next, not nearly always 1.
TEST(TeacherDrillDraw, TheQuotientsOfADivisionMissingANumberAreSpread) {
    for (const TeacherDrill::Numbers numbers :
         {TeacherDrill::Numbers::level, TeacherDrill::Numbers::ranges}) {
        TeacherDrill teacher =
            drillOf({Operation::dividedBy}, numbers, TeacherDrill::Form::missing, 16);
        teacher.level = Level::medium;
        teacher.first = {1, 999}; // ranges: a pool too large to deal as a deck
        teacher.second = {10, 999};
        std::map<int, int> quotients;
        int asked = 0;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            std::set<int> inOne;
            for (const Drill::Question& q : askedIn(teacher, seed)) {
                const int quotient = int(q.first / q.second);
                ++quotients[quotient];
                inOne.insert(quotient);
                ++asked;
            }
            EXPECT_GE(inOne.size(), 5u) << "seed " << seed;
        }
        const int most = numbers == TeacherDrill::Numbers::level ? 9 : 99;
        EXPECT_EQ(quotients.rbegin()->first, most);
        EXPECT_LT(quotients[1] * 100 / asked, numbers == TeacherDrill::Numbers::level ? 16 : 3)
            << "a quotient of 1 no more often than any other";
    }
}

// A given fact is asked in the form the teacher chose wherever it has one answer so:
// 0 / 4 misses its first number (? / 4 = 0 has one answer); 7 / 3 only can be asked for its
// answer.
TEST(TeacherDrillDraw, AGivenFactIsAskedInTheFormChosen) {
    TeacherDrill teacher =
        drillOf({}, TeacherDrill::Numbers::given, TeacherDrill::Form::missing, 9);
    teacher.facts = {
        {Operation::dividedBy, 0, 4}, {Operation::dividedBy, 12, 3}, {Operation::dividedBy, 7, 3}};
    teacher.operations = {Operation::dividedBy};
    std::set<int> sidesOf12;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        for (const Drill::Question& q : askedIn(teacher, seed)) {
            if (q.first == 0) {
                EXPECT_EQ(q.missing, Drill::Missing::first);
            } else if (q.first == 7) {
                EXPECT_EQ(q.missing, Drill::Missing::answer);
            } else {
                sidesOf12.insert(int(q.missing));
            }
        }
    }
    EXPECT_EQ(sidesOf12, (std::set<int>{int(Drill::Missing::first), int(Drill::Missing::second)}));
}

// Doubles and halves: n + n, 2n - n, 2 × n and 2n / 2 for n of 1 to 10.
TEST(TeacherDrillDraw, DoublesAndHalves) {
    TeacherDrill teacher;
    teacher.operations = {Operation::plus, Operation::minus, Operation::times,
                          Operation::dividedBy};
    teacher.numbers = TeacherDrill::Numbers::doubles;
    std::set<std::string> asked;
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        Record record;
        ScriptedRandom random({0.5f});
        const Drill drill(record, random, &teacher, nullptr, seed);
        const Drill::Question q = drill.question();
        const float n = q.operation == Operation::plus    ? q.first
                        : q.operation == Operation::times ? q.second
                                                          : q.first / 2;
        EXPECT_TRUE(n >= 1 && n <= 10) << q.first << " " << q.second;
        switch (q.operation) {
        case Operation::plus:
            EXPECT_EQ(q.second, n);
            break;
        case Operation::minus:
            EXPECT_EQ(q.second, n);
            break;
        case Operation::times:
            EXPECT_EQ(q.first, 2);
            break;
        case Operation::dividedBy:
            EXPECT_EQ(q.second, 2);
            break;
        }
        asked.insert(std::string(signOf(q.operation)));
    }
    EXPECT_EQ(asked.size(), 4u);
}

} // namespace
