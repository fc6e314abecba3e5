// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/record.hpp"

namespace talsmedja {

const OperationTexts& textsOf(Operation räknesätt) {
    // In the order of the enumeration.
    static constexpr OperationTexts texts[] = {
        {"+", "plus", "Addition"},
        {"-", "minus", "Subtraktion"},
        {"*", "gånger", "Multiplikation"},
        {"/", "delat med", "Division"},
    };
    return texts[static_cast<int>(räknesätt)];
}

std::string_view displayNameOf(Level nivå) {
    switch (nivå) {
    case Level::lätt:
        return "Lätt";
    case Level::medel:
        return "Medel";
    case Level::svår:
        return "Svår";
    }
    return "";
}

} // namespace talsmedja
