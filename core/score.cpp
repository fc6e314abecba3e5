// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/score.hpp"

#include "core/number_text.hpp"

#include <cmath>

namespace talsmedja {

std::optional<std::string> percentageText(std::string_view antalRätt, std::string_view antalSvarat,
                                          std::string_view separator) {
    const auto correct = textToDouble(antalRätt);
    const auto answered = textToDouble(antalSvarat);
    if (!correct || !answered || *answered == 0) {
        return std::nullopt;
    }
    const double share = *correct / *answered;
    return doubleToText(share * 100, separator);
}

std::optional<int> gradeBand(std::string_view antalRätt) {
    const auto correct = textToDouble(antalRätt);
    if (!correct) {
        return std::nullopt;
    }
    const double c = *correct;
    if (c != std::floor(c)) {
        return std::nullopt;
    }
    if (c >= 0 && c <= 3) {
        return 1;
    }
    if (c >= 4 && c <= 7) {
        return 2;
    }
    if (c >= 8 && c <= 10) {
        return 3;
    }
    return std::nullopt;
}

} // namespace talsmedja
