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

} // namespace talsmedja
