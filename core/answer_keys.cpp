// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/answer_keys.hpp"

#include <algorithm>

namespace talsmedja {
namespace {

bool mayStandInAnAnswer(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U',' || c == U'-' || c == U'.';
}

} // namespace

KeyAction judgeCharacter(char32_t code) {
    if (code == 8) {
        return KeyAction::Erase;
    }
    if (code == 13) {
        return KeyAction::Mark;
    }
    return mayStandInAnAnswer(code) ? KeyAction::Insert : KeyAction::Refuse;
}

namespace {
bool plain(const KeyChord& chord) {
    return !chord.ctrl && !chord.alt && !chord.meta;
}
} // namespace

bool movesFocus(const KeyChord& chord) {
    return plain(chord) && chord.named == "Tab";
}

int optionStep(const KeyChord& chord) {
    if (!plain(chord) || chord.shift) {
        return 0;
    }
    if (chord.named == "ArrowRight" || chord.named == "ArrowDown") {
        return 1;
    }
    return chord.named == "ArrowLeft" || chord.named == "ArrowUp" ? -1 : 0;
}

std::optional<Cell> tableStep(const KeyChord& chord, Cell at, int rows, int columns) {
    if (rows <= 0 || columns <= 0 || chord.alt || chord.meta || chord.shift) {
        return std::nullopt;
    }
    const int lastRow = rows - 1;
    const int lastColumn = columns - 1;
    Cell to{std::clamp(at.row, 0, lastRow), std::clamp(at.column, 0, lastColumn)};
    const std::string& key = chord.named;
    if (key == "Home" || key == "End") {
        to.column = key == "Home" ? 0 : lastColumn;
        if (chord.ctrl) {
            to.row = key == "Home" ? 0 : lastRow;
        }
        return to;
    }
    if (chord.ctrl) {
        return std::nullopt;
    }
    if (key == "ArrowDown" || key == "ArrowUp") {
        to.row = std::clamp(to.row + (key == "ArrowDown" ? 1 : -1), 0, lastRow);
    } else if (key == "ArrowRight" || key == "ArrowLeft") {
        to.column = std::clamp(to.column + (key == "ArrowRight" ? 1 : -1), 0, lastColumn);
    } else {
        return std::nullopt;
    }
    return to;
}

bool choosesOption(const KeyChord& chord) {
    return plain(chord) && chord.named.empty() && chord.text == " ";
}

KeyAction judgeChord(const KeyChord& chord) {
    const bool enter = chord.named == "Enter";
    const bool backspace = chord.named == "Backspace";
    const bool escape = chord.named == "Escape" || chord.named == "Esc";
    if (!chord.named.empty() && !enter && !backspace && !escape) {
        return KeyAction::NotMine;
    }
    if (chord.alt || chord.meta) {
        return KeyAction::Refuse;
    }
    char32_t code = 0;
    if (chord.ctrl) {
        const char letter = chord.text.size() == 1 ? chord.text[0] : '\0';
        if (letter >= 'a' && letter <= 'z') {
            code = static_cast<char32_t>(letter - 'a' + 1);
        } else if (letter >= 'A' && letter <= 'Z') {
            code = static_cast<char32_t>(letter - 'A' + 1);
        } else {
            return KeyAction::Refuse; // Ctrl+5, Ctrl+Enter, Ctrl+Backspace
        }
    } else if (enter) {
        code = 13;
    } else if (backspace) {
        code = 8;
    } else if (escape) {
        code = 27;
    } else if (chord.text.empty()) {
        return KeyAction::NotMine; // a key with no character (media keys and such)
    } else if (chord.text.size() > 1) {
        // Several characters from one key (a compose sequence): all of them or none.
        return isAnswerText(chord.text) ? KeyAction::Insert : KeyAction::Refuse;
    } else {
        code = static_cast<unsigned char>(chord.text[0]);
    }
    return judgeCharacter(code);
}

bool pressesButton(const KeyChord& chord) {
    return !chord.ctrl && !chord.alt && !chord.meta &&
           (chord.named == "Enter" || (chord.named.empty() && chord.text == " "));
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
