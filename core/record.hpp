// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared record that carries a pupil's name, choices and counts from window to
// window, and the fixed vocabulary of operations and levels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// The four operations, in the order the choice window lists them.
enum class Operation { plus, minus, times, dividedBy };

// The three levels, in the order the choice window lists them.
enum class Level { easy, medium, hard };

// One per program run. Nothing ever clears it: a new login, choice or drill overwrites
// the fields one by one, and until then each keeps the previous drill's value.
struct Record {
    std::string name;                   // exactly as typed, 1 to 8 characters
    std::optional<Operation> operation; // none until the first choice
    std::optional<Level> level;
    int correctCount = 0;  // correct answers of the current drill so far
    int answeredCount = 0; // answered questions of the current drill so far
    int cameBack = 0;      // questions answered wrong that came back in it (a teacher's drill)
};

// Everything an operation is called: the sign shown between the operands, the sign
// as a word (read aloud, "/" would be "snedstreck"), and its name.
struct OperationTexts {
    std::string_view sign;   // "+", "-", "*" or "/"
    std::string_view spoken; // "plus", "minus", "gånger" or "delat med"
    std::string_view name;   // "Addition", "Subtraktion", "Multiplikation" or "Division"
    // The sign as Swedish school books print it, on paper and in files: "+", "−" (the minus
    // sign, not a hyphen), "·" and "/".
    std::string_view printed;
};
const OperationTexts& textsOf(Operation operation);

// The sign shown between the operands: "+", "-", "*" or "/".
inline std::string_view signOf(Operation operation) {
    return textsOf(operation).sign;
}

// "Lätt", "Medel" or "Svår".
std::string_view displayNameOf(Level level);

// The operands a level draws from.
struct OperandRange {
    std::int16_t lowest = 0;
    std::int16_t end = 0; // excluded
};

// 1–9, 10–99 or 10–999.
OperandRange rangeFor(Level level);

} // namespace talsmedja
