// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/number_text.hpp"

// The standard library's floating-point to_chars and from_chars are missing from some
// toolchains the core is built with (Emscripten's libc++); fmt writes and fast_float
// reads, correctly rounded, on every one of them.
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace talsmedja {
namespace {

bool isSeparator(char c) {
    return c == ',' || c == '.';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A finite value rounded to `digits` significant digits, as a sign, its digits with
// trailing zeros removed, and the power of ten of the first digit. Zero has no digits.
struct Rounded {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Rounded roundSignificant(double value, int digits) {
    char buffer[64];
    // Scientific form with digits-1 decimals rounds correctly and never depends on
    // the C locale, unlike printf. The format is compiled, so the page's WebAssembly
    // carries no format-string parser.
    const auto result =
        fmt::format_to_n(buffer, sizeof buffer, FMT_COMPILE("{:.{}e}"), value, digits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.out - buffer));

    Rounded r;
    std::size_t i = 0;
    if (text[i] == '-') {
        r.negative = true;
        ++i;
    }
    const std::size_t e = text.find('e');
    for (; i < e; ++i) {
        if (isDigit(text[i])) {
            r.digits.push_back(text[i]);
        }
    }
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    r.exponent);
    while (!r.digits.empty() && r.digits.back() == '0') {
        r.digits.pop_back();
    }
    if (r.digits.empty()) {
        r.negative = false;
    }
    return r;
}

// Writes the rounded value in positional form: "998001", "0,33", "-5".
std::string positional(const Rounded& r, std::string_view separator) {
    if (r.digits.empty()) {
        return "0";
    }
    std::string out = r.negative ? "-" : "";
    const int count = static_cast<int>(r.digits.size());
    if (r.exponent < 0) {
        out += '0';
        out += separator;
        out.append(static_cast<std::size_t>(-r.exponent - 1), '0');
        out += r.digits;
    } else if (r.exponent + 1 >= count) {
        out += r.digits;
        out.append(static_cast<std::size_t>(r.exponent + 1 - count), '0');
    } else {
        const auto whole = static_cast<std::size_t>(r.exponent + 1);
        out.append(r.digits, 0, whole);
        out += separator;
        out.append(r.digits, whole);
    }
    return out;
}

std::string formatSignificant(double value, int digits, std::string_view separator) {
    if (!std::isfinite(value)) {
        // Never reached with the values the program formats; kept so that a fault
        // elsewhere shows as text instead of undefined behaviour here.
        return fmt::format(FMT_COMPILE("{}"), value);
    }
    return positional(roundSignificant(value, digits), separator);
}

template <typename Float> std::optional<Float> toBinary(std::string_view text) {
    const auto decimal = readDecimal(text);
    if (!decimal) {
        return std::nullopt;
    }
    // "<mantissa>e<exponent>" is exact, so from_chars rounds once, to the target width.
    // 19 characters hold the mantissa, 11 the exponent.
    char buffer[48];
    char* end = std::to_chars(buffer, buffer + 20, decimal->mantissa).ptr;
    *end = 'e';
    end = std::to_chars(end + 1, buffer + sizeof buffer, decimal->exponent).ptr;
    Float value{};
    const auto result = fast_float::from_chars(buffer, end, value);
    // A value too large for the width becomes infinite, and one too small for it
    // becomes zero: either way the width cannot hold it.
    if (result.ec != std::errc{} || std::isinf(value) || (value == 0 && decimal->mantissa != 0)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<Decimal> readDecimal(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        i = 1;
    }

    // One pass over the digits, noting where the significant ones start and end, so
    // that leading zeros ("012") and trailing fraction zeros ("12,0") cost nothing.
    long long digitCount = 0;
    long long fractionDigits = 0;
    long long firstNonZero = -1;
    long long lastNonZero = -1;
    bool seenSeparator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (c != '0') {
                if (firstNonZero < 0) {
                    firstNonZero = digitCount;
                }
                lastNonZero = digitCount;
            }
            ++digitCount;
            if (seenSeparator) {
                ++fractionDigits;
            }
        } else if (isSeparator(c) && !seenSeparator) {
            seenSeparator = true;
        } else {
            return std::nullopt;
        }
    }
    if (digitCount == 0) {
        return std::nullopt;
    }
    if (firstNonZero < 0) {
        return Decimal{};
    }
    if (lastNonZero - firstNonZero + 1 > maxSignificantDigits) {
        return std::nullopt;
    }
    const long long exponent = (digitCount - 1 - lastNonZero) - fractionDigits;
    if (exponent < std::numeric_limits<std::int32_t>::min() ||
        exponent > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }

    std::int64_t mantissa = 0;
    long long index = 0;
    for (const char c : text) {
        if (!isDigit(c)) {
            continue;
        }
        if (index >= firstNonZero && index <= lastNonZero) {
            mantissa = mantissa * 10 + (c - '0');
        }
        ++index;
    }
    return Decimal{negative ? -mantissa : mantissa, static_cast<std::int32_t>(exponent)};
}

std::optional<double> textToDouble(std::string_view text) {
    return toBinary<double>(text);
}

std::optional<float> textToSingle(std::string_view text) {
    return toBinary<float>(text);
}

std::string singleToText(float value, std::string_view separator) {
    return formatSignificant(value, 7, separator);
}

std::string doubleToText(double value, std::string_view separator) {
    return formatSignificant(value, 15, separator);
}

std::string twoDecimalText(float value, std::string_view separator) {
    if (!std::isfinite(value)) {
        return formatSignificant(value, 7, separator);
    }
    const Rounded r = roundSignificant(value, 7);

    // The value is 0.d1d2…dn × 10^(exponent+1); in hundredths that is the integer
    // d1d2…dn scaled by 10^(exponent+3-n), rounded half away from zero.
    std::int64_t digits = 0;
    for (const char c : r.digits) {
        digits = digits * 10 + (c - '0');
    }
    const int shift = r.exponent + 3 - static_cast<int>(r.digits.size());
    if (shift > 11) {
        // Whole already, and too large for hundredths to fit in 64 bits.
        return positional(r, separator) + std::string(separator) + "00";
    }
    std::int64_t hundredths = digits;
    if (shift >= 0) {
        for (int k = 0; k < shift; ++k) {
            hundredths *= 10;
        }
    } else if (-shift > 7) {
        hundredths = 0; // fewer than 8 digits all below the thousandths: rounds to 0
    } else {
        std::int64_t divisor = 1;
        for (int k = 0; k < -shift; ++k) {
            divisor *= 10;
        }
        hundredths = digits / divisor + (2 * (digits % divisor) >= divisor ? 1 : 0);
    }

    std::string out = (r.negative && hundredths != 0) ? "-" : "";
    out += std::to_string(hundredths / 100);
    out += separator;
    const auto cents = static_cast<int>(hundredths % 100);
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
    return out;
}

std::string writtenSeparator(std::string_view regional) {
    if (regional == "," || regional == ".") {
        return std::string(regional);
    }
    return ",";
}

} // namespace talsmedja
