// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/record.hpp"

namespace talsmedja {

std::string_view signOf(Operation räknesätt) {
    switch (räknesätt) {
    case Operation::plus:
        return "+";
    case Operation::minus:
        return "-";
    case Operation::gånger:
        return "*";
    case Operation::delat:
        return "/";
    }
    return "";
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
