// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// How numbers become text and text becomes numbers. Every conversion the program
// makes goes through these few functions, so that what the pupil sees and what the
// marking compares always agree.
//
// The core reads no locale: the regional decimal separator is handed in by the
// caller (each face asks its platform for it at start-up and gives it to Program,
// which passes writtenSeparator's choice on). Reading accepts both "," and
// "." whatever the regional separator is, because pupils type either and the answer
// box lets both through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// An exact decimal value, mantissa × 10^exponent, kept normalised (no trailing zeros
// in the mantissa; zero is {0, 0}) so that equal values compare equal: "2,680",
// "2,68" and "02,68" are one value.
struct Decimal {
    std::int64_t mantissa = 0;
    std::int32_t exponent = 0;

    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// The most significant digits a Decimal holds. No answer the program expects comes
// near it; a typed number with more is "too long to hold" and reads as no number.
inline constexpr int maxSignificantDigits = 18;

// Reads the plain form: an optional leading minus, digits, and at most one separator
// ("," or ".") anywhere among them, with at least one digit in all. Anything else
// (empty text, a lone "-" or ",", two separators, a minus after a digit, spaces) is
// no number, and so is a value with more than maxSignificantDigits significant digits.
std::optional<Decimal> readDecimal(std::string_view text);

// Text to double and text to single: the plain form read as above, then rounded once,
// correctly, to the width. A value the width cannot hold is no number.
std::optional<double> textToDouble(std::string_view text);
std::optional<float> textToSingle(std::string_view text);

// Single to text and double to text: the value rounded to 7 (single) or 15 (double)
// significant digits, with no trailing zeros, no separator when whole, a minus before
// a negative value and never an exponent. 0.3 × 100 in double shows as "30".
std::string singleToText(float value, std::string_view separator);
std::string doubleToText(double value, std::string_view separator);

// Two-decimal text ("0.00"): the decimal value that the single stands for (its
// 7-digit text, as singleToText shows it) rounded to hundredths, halves away from
// zero. Rounding that decimal rather than the binary value matters: the single
// nearest 0.325 lies just below it, yet 13 / 40 must give "0,33".
std::string twoDecimalText(float value, std::string_view separator);

// The separator the program writes, from the one the regional settings give: "," or
// "." as they stand, anything else (Arabic and Persian settings give U+066B, which the
// answer box refuses and the window font cannot draw) becomes ",", the separator of the
// program's own language. A pupil must be able to type what the program shows.
std::string writtenSeparator(std::string_view regional);

} // namespace talsmedja
