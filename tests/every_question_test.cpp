// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Every question the program can ask, marked twice: the answer a pupil would write
// must be correct, and the value one unit of its last written digit higher must be
// wrong. The expected answers come from integer arithmetic alone, never from the
// code under test.
#include "core/drill.hpp"
#include "core/record.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

using namespace talsmedja;

namespace {

// The text a pupil writes for an integer result.
std::string whole(long v) {
    return std::to_string(v);
}

// The text a pupil writes for a quotient: its exact value rounded to hundredths,
// halves away from zero, with two decimals. Operands are positive.
long hundredthsOf(long a, long b) {
    return (200 * a + b) / (2 * b);
}

std::string twoDecimals(long hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld,%02ld", hundredths / 100, hundredths % 100);
    return text;
}

struct Operands {
    long lowest;
    long highest;
};

// The operands of each level: 1 to 9, 10 to 99 and 10 to 999.
constexpr Operands levels[] = {{1, 9}, {10, 99}, {10, 999}};

TEST(EveryQuestion, TheRightAnswerIsRightAndTheNextValueIsWrong) {
    long questions = 0;
    long failures = 0;
    const auto check = [&](Operation op, long a, long b, const std::string& right,
                           const std::string& wrong) {
        ++questions;
        const auto expected = expectedAnswer(op, static_cast<float>(a), static_cast<float>(b));
        if (!isCorrect(right, expected) || isCorrect(wrong, expected)) {
            if (++failures <= 20) {
                ADD_FAILURE() << a << " " << signOf(op) << " " << b << ": expected " << right
                              << " to be right and " << wrong << " wrong";
            }
        }
    };

    for (const auto& level : levels) {
        for (long a = level.lowest; a <= level.highest; ++a) {
            for (long b = level.lowest; b <= level.highest; ++b) {
                check(Operation::plus, a, b, whole(a + b), whole(a + b + 1));
                check(Operation::minus, a, b, whole(a - b), whole(a - b + 1));
                check(Operation::times, a, b, whole(a * b), whole(a * b + 1));
                const long h = hundredthsOf(a, b);
                check(Operation::dividedBy, a, b, twoDecimals(h), twoDecimals(h + 1));
            }
        }
    }
    EXPECT_EQ(questions, 3953124);
    EXPECT_EQ(failures, 0);
}

// A teacher's drill draws each operand from 0 to 999 (a divisor from 1), and a table's
// questions lie within that: every pair is marked as the levels' are.
TEST(EveryQuestion, EveryQuestionATeachersDrillCanAsk) {
    long failures = 0;
    const auto check = [&](Operation op, long a, long b, const std::string& right,
                           const std::string& wrong) {
        const auto expected = expectedAnswer(op, static_cast<float>(a), static_cast<float>(b));
        if ((!isCorrect(right, expected) || isCorrect(wrong, expected)) && ++failures <= 20) {
            ADD_FAILURE() << a << " " << signOf(op) << " " << b << ": expected " << right
                          << " to be right and " << wrong << " wrong";
        }
    };
    for (long a = 0; a <= 999; ++a) {
        for (long b = 0; b <= 999; ++b) {
            check(Operation::plus, a, b, whole(a + b), whole(a + b + 1));
            check(Operation::minus, a, b, whole(a - b), whole(a - b + 1));
            check(Operation::times, a, b, whole(a * b), whole(a * b + 1));
            if (b > 0) {
                const long h = hundredthsOf(a, b);
                check(Operation::dividedBy, a, b, twoDecimals(h), twoDecimals(h + 1));
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(EveryQuestion, TheIndependentRoundingIsRightOnKnownHalves) {
    EXPECT_EQ(twoDecimals(hundredthsOf(13, 40)), "0,33");
    EXPECT_EQ(twoDecimals(hundredthsOf(12, 800)), "0,02");
    EXPECT_EQ(twoDecimals(hundredthsOf(1, 8)), "0,13");
    EXPECT_EQ(twoDecimals(hundredthsOf(1, 3)), "0,33");
    EXPECT_EQ(twoDecimals(hundredthsOf(2, 3)), "0,67");
    EXPECT_EQ(twoDecimals(hundredthsOf(999, 10)), "99,90");
    EXPECT_EQ(twoDecimals(hundredthsOf(10, 999)), "0,01");
}

} // namespace
