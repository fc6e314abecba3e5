// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/number_text.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

// The C library's conversions round correctly (halves to even when writing); they are
// the reference here only, in the "C" locale the tests run in. The core's own exact
// arithmetic must agree with them on every bit pattern, not only on the program's
// values: wide, tiny, subnormal and halfway cases alike.
// std::bit_cast is missing in Emscripten's C++ library.
template <typename To, typename From> To bitsAs(From from) {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

std::string referenceText(double value, int digits) {
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    // Positional form of the same digits, as the core writes it.
    std::string mantissa;
    const char* p = scientific;
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            mantissa.push_back(*p);
        }
    }
    const int exponent = std::atoi(p + 1);
    while (!mantissa.empty() && mantissa.back() == '0') {
        mantissa.pop_back();
    }
    if (mantissa.empty()) {
        return "0";
    }
    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(mantissa.size());
    if (exponent < 0) {
        out += "0," + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else if (exponent + 1 >= count) {
        out += mantissa + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        out += mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "," +
               mantissa.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

TEST(NumberText, WritesAsTheCLibraryRoundsForEveryKindOfValue) {
    std::mt19937_64 bits(20261213);
    std::vector<double> values = {0.125,
                                  0.375,
                                  2.5,
                                  1e23,
                                  5e-324,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  123456.5,
                                  1234567.5,
                                  0.30000000000000004,
                                  9.9999995,
                                  9.99999949999,
                                  99999995.0};
    for (int n = 0; n < 20000; ++n) {
        double value = bitsAs<double>(bits());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
        // Values of the program's own size, where halves are common.
        values.push_back(static_cast<double>(bits() % 2000000) / 64.0 - 15000.0);
    }
    for (const double value : values) {
        ASSERT_EQ(doubleToText(value, sv), referenceText(value, 15)) << value;
        const auto single = static_cast<float>(value);
        if (std::isfinite(single)) {
            ASSERT_EQ(singleToText(single, sv), referenceText(single, 7)) << single;
        }
    }
}

TEST(NumberText, ReadsAsTheCLibraryRoundsForEveryKindOfValue) {
    std::mt19937_64 bits(1213);
    std::vector<std::string> texts = {"1,00000005960464478", "0,1", "0,33", "3,4028235e38",
                                      "2,2250738585072011e-308"};
    for (int n = 0; n < 20000; ++n) {
        // Up to 18 digits, placed anywhere from far below a single's range to far above
        // a double's, some of them exactly halfway between two singles.
        std::string digits = std::to_string(bits() % 1000000000000000000u);
        digits.resize(1 + bits() % digits.size());
        const int exponent = static_cast<int>(bits() % 700) - 360;
        texts.push_back((n % 2 ? "-" : "") + digits + "e" + std::to_string(exponent));
        const float single = bitsAs<float>(static_cast<std::uint32_t>(bits()));
        if (std::isfinite(single)) {
            char text[64];
            // A single's neighbour halfway point has few enough digits at %.17g.
            const float next = std::nextafter(single, std::numeric_limits<float>::infinity());
            std::snprintf(text, sizeof text, "%.17g",
                          (static_cast<double>(single) + static_cast<double>(next)) / 2);
            texts.emplace_back(text);
        }
    }
    for (const std::string& text : texts) {
        // Written as the core reads it: plain digits and one separator.
        const std::size_t e = text.find_first_of("eE");
        std::string mantissa = text.substr(0, e);
        int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
        if (const auto dot = mantissa.find_first_of(".,"); dot != std::string::npos) {
            exponent -= static_cast<int>(mantissa.size() - dot - 1);
            mantissa.erase(dot, 1);
        }
        std::string plain = mantissa;
        if (exponent > 0) {
            plain += std::string(static_cast<std::size_t>(exponent), '0');
        } else if (exponent < 0) {
            const bool negative = plain[0] == '-';
            std::string body = plain.substr(negative ? 1 : 0);
            if (body.size() <= static_cast<std::size_t>(-exponent)) {
                body.insert(0, static_cast<std::size_t>(-exponent) - body.size() + 1, '0');
            }
            body.insert(body.size() - static_cast<std::size_t>(-exponent), ",");
            plain = (negative ? "-" : "") + body;
        }
        if (!readDecimal(plain)) {
            continue; // more significant digits than the core holds
        }
        std::string c = plain;
        for (char& ch : c) {
            ch = ch == ',' ? '.' : ch;
        }
        const double wide = std::strtod(c.c_str(), nullptr);
        const float narrow = std::strtof(c.c_str(), nullptr);
        const auto expectWide = std::isinf(wide) || (wide == 0 && readDecimal(plain)->mantissa != 0)
                                    ? std::nullopt
                                    : std::optional<double>(wide);
        const auto expectNarrow =
            std::isinf(narrow) || (narrow == 0 && readDecimal(plain)->mantissa != 0)
                ? std::nullopt
                : std::optional<float>(narrow);
        ASSERT_EQ(textToDouble(plain), expectWide) << plain;
        ASSERT_EQ(textToSingle(plain), expectNarrow) << plain;
    }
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
