// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared record that carries a pupil's name, choices and counts from window to
// window, and the fixed vocabulary by which operations and levels are stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// One per program run. Every field is text, because the windows show them as text
// and the counts travel exactly as the quiz window's counters read. Nothing ever
// clears it: a new login, choice or drill overwrites the fields one by one.
struct Module1 {
    std::string namn;
    std::string räknesätt;
    std::string nivå;
    std::string antalRätt;
    std::string antalSvarat;
};

// Operation keys, as the choice window stores them.
inline constexpr std::string_view plus = "plus";
inline constexpr std::string_view minus = "minus";
inline constexpr std::string_view gånger = "gånger";
inline constexpr std::string_view delat = "delat";

// Level keys.
inline constexpr std::string_view lätt = "lätt";
inline constexpr std::string_view medel = "medel";
inline constexpr std::string_view svår = "svår";

// The sign shown between the operands: "+", "-", "*" or "/". Keys compare exactly;
// an unknown key has no sign, and the caller then leaves its label alone.
std::optional<std::string_view> signOf(std::string_view räknesätt);

// "Lätt", "Medel" or "Svår"; none for an unknown key.
std::optional<std::string_view> displayNameOf(std::string_view nivå);

} // namespace talsmedja
