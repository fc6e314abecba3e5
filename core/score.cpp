// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/score.hpp"

#include "core/number_text.hpp"

namespace talsmedja {

std::optional<std::string> percentageText(int antalRätt, int antalSvarat,
                                          std::string_view separator) {
    if (antalSvarat == 0) {
        return std::nullopt;
    }
    const double share = static_cast<double>(antalRätt) / antalSvarat;
    return doubleToText(share * 100, separator);
}

std::optional<int> gradeBand(int antalRätt) {
    if (antalRätt >= 0 && antalRätt <= 3) {
        return 1;
    }
    if (antalRätt >= 4 && antalRätt <= 7) {
        return 2;
    }
    if (antalRätt >= 8 && antalRätt <= 10) {
        return 3;
    }
    return std::nullopt;
}

} // namespace talsmedja
