// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What may enter the answer box: the key table, judged by character code as the
// pupil types, and the rule for text that arrives any other way (paste, drop, input
// methods, autofill). Every face of the program asks these two and nothing else.
#pragma once

#include "core/window_state.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// What a key pressed in the answer box does.
enum class KeyAction {
    Insert,  // the box takes the character the key types
    Erase,   // the character before the cursor goes, as Backspace erases
    Mark,    // the answer is marked; nothing goes in
    Refuse,  // nothing goes in, and the pupil is told
    NotMine, // a key that types nothing (Tab, arrows, Delete, a lone modifier, an input
             // method at work): the box and the desktop do with it as they always do,
             // and whatever text it brings meets isAnswerText
};

// The key table. A Ctrl-key combination types its control character (Ctrl+H is 8,
// Ctrl+M is 13, Ctrl+V is 22) and is judged by it like any other: "0" to "9", ",", "-"
// and "." go in, Backspace (8) erases, Enter (13) marks, and anything else is refused.
KeyAction judgeCharacter(char32_t code);

// A key as the pupil pressed it, with its modifiers, in words every face can give: a
// named key as the web's KeyboardEvent.key names it ("Enter", "Backspace", "Escape",
// "Tab", "ArrowLeft", "Delete", "Shift", "Process", "Unidentified", …), or else the
// text the key types (for a Ctrl chord, the letter on the key).
struct KeyChord {
    std::string named;
    std::string text; // UTF-8
    bool ctrl = false;
    bool alt = false;
    bool meta = false; // the Windows, Command or Super key
    bool shift = false;
    bool repeat = false; // one of a held key's repeats
};

// Tab, or with Shift, Shift+Tab: the focus goes round the window. With Ctrl, Alt or the
// Meta key it is the desktop's.
bool movesFocus(const KeyChord& chord);

// An arrow key in a group of option buttons: the next option (1), the one before (-1), or
// none (0). Right and Down go on, Left and Up back, as on every desktop.
int optionStep(const KeyChord& chord);

// A key in a table of `rows` rows of `columns` cells, standing on `at`: the cell it moves
// to, as in a grid (the arrow keys a cell at a time, stopping at the edges; Home and End to
// the row's ends; Ctrl+Home and Ctrl+End to the table's), or none for a key that is not
// the table's.
std::optional<Cell> tableStep(const KeyChord& chord, Cell at, int rows, int columns);

// Space on a focused option button chooses it.
bool choosesOption(const KeyChord& chord);

// The key table for whole keys. Keys that type nothing are not the box's to judge; a
// key with Alt or the Meta key types an escape sequence or a command, never an answer;
// a Ctrl chord types its control character (Ctrl+H is 8, Ctrl+M is 13, Ctrl+V is 22),
// and Ctrl with anything but a letter types none the box takes; every other key is
// judged by the character it types.
KeyAction judgeChord(const KeyChord& chord);

// Whether a key pressed on a focused command button presses it: Enter, as Space does,
// as on the desktops pupils know (no button is a default button for Enter elsewhere).
bool pressesButton(const KeyChord& chord);

// Whether every character of the UTF-8 `text` may stand in an answer.
bool isAnswerText(std::string_view text);

} // namespace talsmedja
