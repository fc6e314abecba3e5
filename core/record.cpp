// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/record.hpp"

#include <array>
#include <utility>

namespace talsmedja {
namespace {

using Row = std::pair<std::string_view, std::string_view>;

constexpr std::array<Row, 4> signs{{{plus, "+"}, {minus, "-"}, {gånger, "*"}, {delat, "/"}}};
constexpr std::array<Row, 3> levelNames{{{lätt, "Lätt"}, {medel, "Medel"}, {svår, "Svår"}}};

template <std::size_t N>
std::optional<std::string_view> lookUp(const std::array<Row, N>& rows, std::string_view key) {
    for (const auto& [k, v] : rows) {
        if (k == key) {
            return v;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> signOf(std::string_view räknesätt) {
    return lookUp(signs, räknesätt);
}

std::optional<std::string_view> displayNameOf(std::string_view nivå) {
    return lookUp(levelNames, nivå);
}

} // namespace talsmedja
