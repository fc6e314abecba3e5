// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/score.hpp"

namespace talsmedja {

std::optional<std::string> percentageText(int correctCount, int answeredCount) {
    if (answeredCount <= 0 || correctCount < 0 || correctCount > answeredCount) {
        return std::nullopt;
    }
    // In whole numbers, so that no share is rounded twice: (200c + n) / 2n is c/n × 100
    // rounded to the nearest, halves up.
    const long long c = correctCount;
    const long long n = answeredCount;
    long long percent = (200 * c + n) / (2 * n);
    if (percent == 100 && c < n) {
        percent = 99;
    } else if (percent == 0 && c > 0) {
        percent = 1;
    }
    return std::to_string(percent);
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
