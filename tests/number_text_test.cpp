// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/number_text.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace talsmedja;

namespace {

const std::string sv = ","; // Swedish regional settings, pinned

TEST(SingleToText, WritesTheShortestTextToSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {7.0f, "7"},
        {999.0f * 999.0f, "998001"},
        {-5.0f, "-5"},
        {0.33f, "0,33"},
        {2.5f, "2,5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.5f, "1,5"},
        {0.01f, "0,01"},
        {1.0f / 3.0f, "0,3333333"},
        {99.9f, "99,9"},
        {1998.0f, "1998"},
        {-989.0f, "-989"},
        {1234567.0f, "1234567"},
        {12345678.0f, "12345680"}, // eighth digit rounded away, still no exponent
    };
    for (const auto& c : cases) {
        EXPECT_EQ(singleToText(c.value, sv), c.text) << c.value;
    }
}

TEST(SingleToText, UsesTheSeparatorItIsGiven) {
    EXPECT_EQ(singleToText(2.5f, "."), "2.5");
    EXPECT_EQ(singleToText(0.33f, "\u066B"), "0\u066B33");
}

TEST(DoubleToText, WritesFifteenDigitsWithoutNoise) {
    EXPECT_EQ(doubleToText(4.0, sv), "4");
    EXPECT_EQ(doubleToText(0.3 * 100, sv), "30");
    // Shares whose product with 100 picks up binary noise still show as whole numbers.
    ASSERT_NE(0.07 * 100, 7.0);
    ASSERT_NE(0.57 * 100, 57.0);
    EXPECT_EQ(doubleToText(0.07 * 100, sv), "7");
    EXPECT_EQ(doubleToText(0.57 * 100, sv), "57");
    EXPECT_EQ(doubleToText(0.1 * 3, sv), "0,3");
    EXPECT_EQ(doubleToText(2.0 / 3.0, sv), "0,666666666666667");
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(doubleToText(n + 1.0, sv), std::to_string(n + 1));
    }
}

TEST(TwoDecimalText, RoundsHalvesAwayFromZero) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.125f, "0,13"},
        {1.0f / 3.0f, "0,33"},
        {0.5f, "0,50"},
        {99.9f, "99,90"},
        {9.0f, "9,00"},
        {2.0f / 3.0f, "0,67"},
        {-0.125f, "-0,13"},
        {0.001f, "0,00"},
        {-0.001f, "0,00"}, // no "-0,00"
        {0.005f, "0,01"},
        // The single nearest each of these lies just below the half; the decimal it
        // stands for is the half itself and must round up.
        {13.0f / 40.0f, "0,33"},
        {12.0f / 800.0f, "0,02"},
        {1.0f / 8.0f, "0,13"},
        {999.0f, "999,00"},
    };
    ASSERT_LT(static_cast<double>(13.0f / 40.0f), 0.325);
    ASSERT_LT(static_cast<double>(12.0f / 800.0f), 0.015);
    for (const auto& c : cases) {
        EXPECT_EQ(twoDecimalText(c.value, sv), c.text) << c.value;
    }
}

TEST(TwoDecimalText, StaysPositionalForHugeValues) {
    EXPECT_EQ(twoDecimalText(1e20f, sv), "100000000000000000000,00");
}

TEST(ReadDecimal, ReadsEqualValuesAsEqual) {
    // 12, 012 and 12,0 are one value; so are 2,680 and 2,68 and "." and ",".
    const auto twelve = readDecimal("12");
    ASSERT_TRUE(twelve);
    for (const char* text : {"012", "12,0", "12.0", "12,", "0012,000"}) {
        EXPECT_EQ(readDecimal(text), twelve) << text;
    }
    EXPECT_EQ(readDecimal("2,680"), readDecimal("2.68"));
    EXPECT_EQ(readDecimal(",5"), readDecimal("0,5"));
    EXPECT_EQ(readDecimal("-0"), readDecimal("0"));
    EXPECT_EQ(readDecimal("-0,00"), Decimal{});
    EXPECT_EQ(readDecimal("-5"), (Decimal{-5, 0}));
    EXPECT_EQ(readDecimal("1200"), (Decimal{12, 2}));
    EXPECT_EQ(readDecimal("0,033"), (Decimal{33, -3}));
}

TEST(ReadDecimal, KeepsApartWhatDiffersInAnyDigit) {
    EXPECT_NE(readDecimal("998001,01"), readDecimal("998001"));
    EXPECT_NE(readDecimal("0,3300001"), readDecimal("0,33"));
    EXPECT_NE(readDecimal("-5"), readDecimal("5"));
    EXPECT_NE(readDecimal("0,05"), readDecimal("0,5"));
}

TEST(ReadDecimal, RefusesWhatIsNotPlainNumberText) {
    for (const char* text :
         {"",   "-",  ",",  ".",   "-,",   ",.", "1,2,3", "1.2,3", "5-5", "5-", "--5",
          "+5", " 5", "5 ", "1e5", "0x10", "½",  "١",     "inf",   "nan", "12a"}) {
        EXPECT_FALSE(readDecimal(text)) << '"' << text << '"';
    }
    EXPECT_FALSE(readDecimal(std::string_view("1\0"
                                              "2",
                                              3)));
}

TEST(ReadDecimal, RefusesMoreDigitsThanItCanHold) {
    EXPECT_TRUE(readDecimal("123456789012345678"));
    EXPECT_FALSE(readDecimal("1234567890123456789"));
    EXPECT_FALSE(readDecimal("0,1234567890123456789"));
    // Zeros that only place the digits cost nothing.
    EXPECT_EQ(readDecimal("0,000000000000000000000000000001"), (Decimal{1, -30}));
    EXPECT_EQ(readDecimal("1" + std::string(40, '0')), (Decimal{1, 40}));
    EXPECT_EQ(readDecimal("7," + std::string(5000, '0')), (Decimal{7, 0}));
}

TEST(TextToSingle, AgreesWithTheTwoDecimalTextOfTheQuotient) {
    // A typed 0,33 must be the very single that the expected 1/3 becomes.
    EXPECT_EQ(textToSingle("0,33"), textToSingle(twoDecimalText(1.0f / 3.0f, sv)));
    EXPECT_EQ(textToSingle("0.33"), 0.33f);
    EXPECT_EQ(textToSingle("12"), 12.0f);
    EXPECT_EQ(textToSingle("-5"), -5.0f);
}

TEST(TextToSingle, RoundsOnceFromTheDecimal) {
    // 1.00000005960464477539… lies just above the half between 1 and the next single;
    // rounding through double first would land on 1.
    EXPECT_EQ(textToSingle("1,000000059604644775390625001"), std::nullopt); // too long
    EXPECT_EQ(textToSingle("1,00000005960464478"), std::nextafter(1.0f, 2.0f));
}

TEST(TextToNumber, RefusesValuesTheWidthCannotHold) {
    EXPECT_FALSE(textToSingle("1" + std::string(39, '0')));
    EXPECT_TRUE(textToDouble("1" + std::string(39, '0')));
    EXPECT_FALSE(textToDouble("1" + std::string(309, '0')));
    EXPECT_FALSE(textToSingle("-"));
    EXPECT_FALSE(textToDouble(""));
}

TEST(TextToDouble, ReadsTheCounters) {
    for (int n = 0; n <= 10; ++n) {
        EXPECT_EQ(textToDouble(std::to_string(n)), n);
    }
    EXPECT_EQ(textToDouble("2,5"), 2.5);
}

TEST(WrittenSeparator, IsOneAPupilCanType) {
    struct Case {
        const char* regional;
        const char* written;
    };
    const Case cases[] = {
        {",", ","}, {".", "."},      {"\u066b", ","}, // Arabic and Persian settings
        {"", ","},  {"\u2396", ","},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writtenSeparator(c.regional), c.written) << c.regional;
    }
}

} // namespace
