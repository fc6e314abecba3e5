// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/answer_keys.hpp"

namespace talsmedja {
namespace {

bool mayStandInAnAnswer(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U',' || c == U'-' || c == U'.';
}

} // namespace

AnswerKey judgeCharacter(char32_t code) {
    if (code == 8) {
        return AnswerKey::Erase;
    }
    if (code == 13) {
        return AnswerKey::Mark;
    }
    return mayStandInAnAnswer(code) ? AnswerKey::Insert : AnswerKey::Refuse;
}

bool isAnswerText(std::string_view text) {
    // Every allowed character is ASCII, so any byte of a longer UTF-8 sequence is
    // refused with the character it belongs to.
    for (const char c : text) {
        if (!mayStandInAnAnswer(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

} // namespace talsmedja
