// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/record.hpp"

namespace talsmedja {

const OperationTexts& textsOf(Operation operation) {
    // In the order of the enumeration.
    static constexpr OperationTexts texts[] = {
        {"+", "plus", "Addition", "+"},
        {"-", "minus", "Subtraktion", "\u2212"},
        {"*", "gånger", "Multiplikation", "\u00b7"},
        {"/", "delat med", "Division", "/"},
    };
    return texts[static_cast<int>(operation)];
}

std::string_view displayNameOf(Level level) {
    switch (level) {
    case Level::easy:
        return "Lätt";
    case Level::medium:
        return "Medel";
    case Level::hard:
        return "Svår";
    }
    return "";
}

OperandRange rangeFor(Level level) {
    switch (level) {
    case Level::easy:
        return {1, 10};
    case Level::medium:
        return {10, 100};
    case Level::hard:
        return {10, 1000}; // from 10, like medel, not from 100
    }
    return {};
}

} // namespace talsmedja
