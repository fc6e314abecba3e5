// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/number_text.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace talsmedja {
namespace {

bool isSeparator(char c) {
    return c == ',' || c == '.';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A natural number in 32-bit limbs, least significant first, just large enough for
// the exact values the conversions below meet: a double's mantissa times 5^1074 (its
// smallest value written out in full, 2547 bits), or a typed decimal scaled to keep
// 66 significant bits. Every conversion is exact in it, so rounding happens once, by
// the rule the caller names, and the native and the WebAssembly core agree bit for
// bit without a floating-point library of the platform's.
class Natural {
public:
    explicit Natural(std::uint64_t value) {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = limbs_[1] != 0 ? 2 : limbs_[0] != 0 ? 1 : 0;
    }

    bool isZero() const { return size_ == 0; }

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_[size_++] = static_cast<std::uint32_t>(carry);
        }
    }

    // Multiplies by 5^count or 10^count, thirteen or nine factors at a time.
    void multiplyByPowerOf(std::uint32_t base, int count) {
        const int step = base == 5 ? 13 : 9;
        const std::uint32_t chunk = base == 5 ? 1220703125u : 1000000000u;
        for (; count >= step; count -= step) {
            multiply(chunk);
        }
        std::uint32_t rest = 1;
        for (; count > 0; --count) {
            rest *= base;
        }
        multiply(rest);
    }

    // Divides in place and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t part = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        while (size_ > 0 && limbs_[size_ - 1] == 0) {
            --size_;
        }
        return static_cast<std::uint32_t>(remainder);
    }

    void shiftLeft(int bits) {
        const int whole = bits / 32;
        const int part = bits % 32;
        if (isZero()) {
            return;
        }
        limbs_[size_] = 0;
        for (int i = size_; i >= 0; --i) {
            const std::uint32_t low = i > 0 && part != 0 ? limbs_[i - 1] >> (32 - part) : 0;
            limbs_[i + whole] = (part != 0 ? limbs_[i] << part : limbs_[i]) | low;
        }
        for (int i = 0; i < whole; ++i) {
            limbs_[i] = 0;
        }
        size_ += whole + 1;
        while (limbs_[size_ - 1] == 0) {
            --size_;
        }
    }

    int bitLength() const {
        return size_ == 0 ? 0 : 32 * (size_ - 1) + std::bit_width(limbs_[size_ - 1]);
    }
    bool bit(int index) const {
        return index >= 0 && index < bitLength() &&
               ((limbs_[index / 32] >> (index % 32)) & 1u) != 0;
    }
    bool anyBitBelow(int index) const {
        for (int i = 0; i < size_ && 32 * i < index; ++i) {
            const int bits = index - 32 * i;
            const std::uint32_t mask = bits >= 32 ? ~0u : (1u << bits) - 1;
            if ((limbs_[i] & mask) != 0) {
                return true;
            }
        }
        return false;
    }
    // The bits from `index` up, which the caller knows fit in 64.
    std::uint64_t bitsFrom(int index) const {
        std::uint64_t value = 0;
        for (int i = bitLength() - 1; i >= index && i >= 0; --i) {
            value = (value << 1) | (bit(i) ? 1u : 0u);
        }
        return value;
    }

    // The decimal digits, most significant first; "" for zero.
    std::string decimalDigits() const {
        Natural rest = *this;
        std::string reversed;
        while (!rest.isZero()) {
            std::uint32_t group = rest.divide(1000000000u);
            for (int k = 0; k < 9 && (group != 0 || !rest.isZero()); ++k) {
                reversed.push_back(static_cast<char>('0' + group % 10));
                group /= 10;
            }
        }
        return {reversed.rbegin(), reversed.rend()};
    }

private:
    std::array<std::uint32_t, 84> limbs_{};
    int size_ = 0;
};

// A finite value rounded to `digits` significant digits, as a sign, its digits with
// trailing zeros removed, and the power of ten of the first digit. Zero has no digits.
struct Rounded {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The double's exact value written out, then rounded once to `digits` significant
// digits, halves to even (as printf rounds). A single is a double exactly.
Rounded roundSignificant(double value, int digits) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits); // no std::bit_cast in Emscripten's library
    Rounded r;
    int scale = 0;
    if (value == std::floor(value) && std::fabs(value) < 9007199254740992.0) {
        // A whole number (every operand, and every answer but a quotient's) is its own
        // digits, exactly: no need to write the double out in full.
        const auto whole = static_cast<std::int64_t>(std::fabs(value));
        if (whole != 0) {
            r.digits = std::to_string(whole);
        }
    } else {
        const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
        std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
        const int exponent = biased == 0 ? -1074 : biased - 1075;
        if (biased != 0) {
            mantissa |= std::uint64_t{1} << 52;
        }
        // value = mantissa × 2^exponent = whole × 10^scale, exactly.
        Natural whole(mantissa);
        if (exponent >= 0) {
            whole.shiftLeft(exponent);
        } else {
            whole.multiplyByPowerOf(5, -exponent);
            scale = exponent;
        }
        r.digits = whole.decimalDigits();
    }
    if (r.digits.empty()) {
        return r;
    }
    r.negative = (bits >> 63) != 0;
    r.exponent = static_cast<int>(r.digits.size()) - 1 + scale;
    if (static_cast<int>(r.digits.size()) > digits) {
        const auto kept = static_cast<std::size_t>(digits);
        const char first = r.digits[kept];
        const bool beyond = r.digits.find_first_not_of('0', kept + 1) != std::string::npos;
        const bool odd = (r.digits[kept - 1] - '0') % 2 != 0;
        r.digits.resize(kept);
        if (first > '5' || (first == '5' && (beyond || odd))) {
            std::size_t i = kept;
            while (i > 0 && r.digits[i - 1] == '9') {
                r.digits[--i] = '0';
            }
            if (i == 0) {
                r.digits.insert(r.digits.begin(), '1');
                r.digits.pop_back();
                ++r.exponent;
            } else {
                ++r.digits[i - 1];
            }
        }
    }
    while (r.digits.back() == '0') {
        r.digits.pop_back();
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
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    }
    return positional(roundSignificant(value, digits), separator);
}

// The decimal rounded once, halves to even, to the nearest value of the width (53 or
// 24 significant bits, with the width's subnormals), or no number if it has none.
template <typename Float> std::optional<Float> toBinary(std::string_view text) {
    const auto decimal = readDecimal(text);
    if (!decimal) {
        return std::nullopt;
    }
    if (decimal->mantissa == 0) {
        return Float{0};
    }
    constexpr int precision = std::numeric_limits<Float>::digits;
    constexpr int lowestExponent = std::numeric_limits<Float>::min_exponent - 1;

    const bool negative = decimal->mantissa < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(decimal->mantissa)
                                             : static_cast<std::uint64_t>(decimal->mantissa);
    const int decimalExponent = decimal->exponent;
    const int digitCount = static_cast<int>(std::to_string(magnitude).size());
    // Beyond these every width overflows or underflows, and the arithmetic below
    // stays within Natural's limbs.
    if (decimalExponent + digitCount > 310 || decimalExponent + digitCount < -330) {
        return std::nullopt;
    }

    // value = whole × 2^binaryExponent, where `inexact` tells of a nonzero rest below.
    Natural whole(magnitude);
    int binaryExponent = 0;
    bool inexact = false;
    if (decimalExponent >= 0) {
        whole.multiplyByPowerOf(10, decimalExponent);
    } else {
        // m / 10^j = (m × 2^s / 5^j) × 2^-(s+j), with s large enough for 66 bits.
        const int j = -decimalExponent;
        const int s = 66 + 3 * j;
        whole.shiftLeft(s);
        for (int left = j; left > 0; left -= 13) {
            std::uint32_t divisor = 1;
            for (int k = 0; k < (left < 13 ? left : 13); ++k) {
                divisor *= 5;
            }
            inexact = whole.divide(divisor) != 0 || inexact;
        }
        binaryExponent = -(s + j);
    }

    const int length = whole.bitLength();
    const int top = length - 1 + binaryExponent;
    const int kept = top >= lowestExponent ? precision : precision - (lowestExponent - top);
    const int dropped = length - kept;
    std::uint64_t significand = 0;
    if (dropped <= 0) {
        significand = whole.bitsFrom(0);
    } else {
        significand = whole.bitsFrom(dropped);
        const bool half = whole.bit(dropped - 1);
        const bool rest = inexact || whole.anyBitBelow(dropped - 1);
        if (half && (rest || (significand & 1u) != 0)) {
            ++significand;
        }
        binaryExponent += dropped;
    }
    const Float value = std::ldexp(static_cast<Float>(significand), binaryExponent);
    // A value too large for the width becomes infinite, and one too small for it
    // becomes zero: either way the width cannot hold it.
    if (std::isinf(value) || value == 0) {
        return std::nullopt;
    }
    return negative ? -value : value;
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
