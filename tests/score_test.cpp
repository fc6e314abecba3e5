// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/score.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace talsmedja;

namespace {

TEST(Score, PercentageAndBandOfEveryFinishedDrill) {
    const char* percentages[] = {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
    const int bands[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3};
    for (int correct = 0; correct <= 10; ++correct) {
        EXPECT_EQ(percentageText(correct, 10), percentages[correct]) << correct;
        EXPECT_EQ(gradeBand(correct), bands[correct]) << correct;
    }
}

// A teacher's drill has 5 to 50 questions: its share is a whole per cent a pupil reads.
TEST(Score, PercentageOfEveryOtherLengthInWholePerCent) {
    const struct {
        int correct;
        int questions;
        const char* shown;
    } cases[] = {
        {10, 13, "77"}, // 76.92…
        {2, 7, "29"},   // 28.57…
        {1, 3, "33"},
        {2, 3, "67"},
        {1, 8, "13"}, // 12.5: a half goes up
        {3, 8, "38"},
        {1, 6, "17"},
        {5, 6, "83"},
        {0, 5, "0"},
        {5, 5, "100"},
        {1, 50, "2"},
        {49, 50, "98"},
        {50, 50, "100"},
        {1, 1, "100"},
        // Rounding never says all right, or none, when that is not so.
        {199, 200, "99"},
        {1, 201, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentageText(c.correct, c.questions), c.shown)
            << c.correct << " of " << c.questions;
    }
}

TEST(Score, EveryShareOfEveryLengthIsAWholeNumberWithinItsBounds) {
    for (int questions = 1; questions <= 50; ++questions) {
        for (int correct = 0; correct <= questions; ++correct) {
            const auto shown = percentageText(correct, questions);
            ASSERT_TRUE(shown);
            const int percent = std::stoi(*shown);
            EXPECT_EQ(std::to_string(percent), *shown);
            // The nearest whole per cent (no drill is long enough to need moving off 0
            // or 100).
            const double exact = 100.0 * correct / questions;
            EXPECT_LE(std::abs(percent - exact), 0.5 + 1e-9) << correct << " of " << questions;
            EXPECT_EQ(percent == 100, correct == questions);
            EXPECT_EQ(percent == 0, correct == 0);
        }
    }
}

TEST(Score, NoPercentageWhenNothingWasAnswered) {
    EXPECT_FALSE(percentageText(0, 0));
    EXPECT_FALSE(percentageText(3, 2)); // more right than asked is no count of a drill
}

TEST(Score, NoBandOutsideTheCountsOfADrill) {
    for (const int count : {-1, 11, 100}) {
        EXPECT_FALSE(gradeBand(count)) << count;
    }
}

} // namespace
