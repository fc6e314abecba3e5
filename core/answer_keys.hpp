// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What may enter the answer box: the key table, judged by character code as the
// pupil types, and the rule for text that arrives any other way (paste, drop, input
// methods, autofill). Every face of the program asks these two and nothing else.
#pragma once

#include <string_view>

namespace talsmedja {

enum class AnswerKey {
    Insert, // "0" to "9", ",", "-" and ".": the character goes in
    Erase,  // Backspace (8): the character before the cursor goes
    Mark,   // Enter (13): the answer is marked; nothing goes in
    Refuse, // anything else: nothing goes in, and the pupil is told
};

// The key table. A Ctrl-key combination types its control character (Ctrl+H is 8,
// Ctrl+M is 13, Ctrl+V is 22) and is judged by it like any other.
AnswerKey judgeCharacter(char32_t code);

// Whether every character of the UTF-8 `text` may stand in an answer.
bool isAnswerText(std::string_view text);

} // namespace talsmedja
