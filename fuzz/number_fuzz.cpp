// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a number from text and marking a typed answer, under libFuzzer.
//
// Input: one byte choosing the operation, two choosing the operands (a question the
// program could ask), then the typed text. Any crash or sanitizer report fails, and
// so does any of the properties below.
#include "core/drill.hpp"
#include "core/number_text.hpp"
#include "core/record.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace talsmedja;

namespace {

// The plain form, written out independently of the reader: an optional leading
// minus, digits, at most one separator, at least one digit.
bool isPlainForm(std::string_view text) {
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    int separators = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == ',' || c == '.') {
            ++separators;
        } else {
            return false;
        }
    }
    return digits > 0 && separators <= 1;
}

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    static constexpr Operation operations[] = {Operation::plus, Operation::minus, Operation::times,
                                               Operation::dividedBy};
    const auto op = operations[data[0] % 4];
    const auto first = static_cast<float>(10 + (data[1] * 4) % 990);
    const auto second = static_cast<float>(1 + (data[2] * 7) % 999);
    const std::string_view typed(reinterpret_cast<const char*>(data + 3), size - 3);

    const auto decimal = readDecimal(typed);
    require(!decimal || isPlainForm(typed));
    const auto single = textToSingle(typed);
    const auto wide = textToDouble(typed);
    // Both widths read exactly the texts the exact reader reads (or fewer, when the
    // value does not fit the width).
    require(!single || decimal);
    require(!wide || decimal);

    const auto expected = expectedAnswer(op, first, second);
    if (isCorrect(typed, expected)) {
        // Whatever is marked right is the expected answer in single precision too,
        // and writes back as the text the pupil is shown.
        require(single && *single == expected.value);
        require(readDecimal(singleToText(*single, ",")) == decimal);
    }
    return 0;
}
