// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/score.hpp"

#include <gtest/gtest.h>
#include <string>

using namespace talsmedja;

namespace {

TEST(Score, PercentageAndBandOfEveryFinishedDrill) {
    const char* percentages[] = {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
    const int bands[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3};
    for (int correct = 0; correct <= 10; ++correct) {
        EXPECT_EQ(percentageText(correct, 10, ","), percentages[correct]) << correct;
        EXPECT_EQ(gradeBand(correct), bands[correct]) << correct;
    }
}

TEST(Score, PercentageOfAnUnfinishedCount) {
    EXPECT_EQ(percentageText(1, 3, ","), "33,3333333333333");
    EXPECT_EQ(percentageText(2, 3, "."), "66.6666666666667");
    EXPECT_EQ(percentageText(1, 1, ","), "100");
}

TEST(Score, NoPercentageWhenNothingWasAnswered) {
    EXPECT_FALSE(percentageText(0, 0, ","));
}

TEST(Score, NoBandOutsideTheCountsOfADrill) {
    for (const int count : {-1, 11, 100}) {
        EXPECT_FALSE(gradeBand(count)) << count;
    }
}

} // namespace
