// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/score.hpp"

#include "core/number_text.hpp"

namespace talsmedja {

std::optional<std::string> percentageText(int correctCount, int answeredCount,
                                          std::string_view separator) {
    if (answeredCount == 0) {
        return std::nullopt;
    }
    const double share = static_cast<double>(correctCount) / answeredCount;
    return doubleToText(share * 100, separator);
}

std::optional<int> gradeBand(int correctCount) {
    if (correctCount >= 0 && correctCount <= 3) {
        return 1;
    }
    if (correctCount >= 4 && correctCount <= 7) {
        return 2;
    }
    if (correctCount >= 8 && correctCount <= 10) {
        return 3;
    }
    return std::nullopt;
}

} // namespace talsmedja
