// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/wire/key_chord.hpp"

#include "core/utf8.hpp"

#include <string>

namespace talsmedja {

KeyChord webKeyChord(std::string_view key, bool ctrl, bool alt, bool meta, bool shift, bool repeat,
                     std::string_view code) {
    if (key == "Unidentified") {
        for (const std::string_view named : {"Tab", "Enter", "Backspace", "Escape", "ArrowLeft",
                                             "ArrowRight", "ArrowUp", "ArrowDown"}) {
            if (code == named) {
                key = named;
            }
        }
    }
    // One character is at most four bytes of UTF-8 and starts with the only byte that
    // is not a continuation; a key's name is two or more ASCII letters and digits.
    KeyChord chord;
    (characterCount(key) == 1 ? chord.text : chord.named) = std::string(key);
    chord.ctrl = ctrl;
    chord.alt = alt;
    chord.meta = meta;
    chord.shift = shift;
    chord.repeat = repeat;
    return chord;
}

} // namespace talsmedja
