// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Text as the program takes it: UTF-8, read strictly where it comes from outside (a
// link), counted by characters where a box holds no more than so many.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// The characters of `text`, or none where it is not UTF-8 as the standard has it: no
// overlong form, no encoded surrogate, nothing past U+10FFFF, no sequence cut short.
std::optional<std::u32string> decodeUtf8(std::string_view text);

// Characters as UTF-8.
std::string encodeUtf8(std::u32string_view characters);

// The characters of `text` as a toolkit would draw them: UTF-8 where it is, and a byte
// that begins no character as U+FFFD, one character of its own.
std::u32string charactersOf(std::string_view text);

// How many characters `text` holds, counting every byte that begins one (text from a
// toolkit is UTF-8 already; a stray byte counts as one).
std::size_t characterCount(std::string_view text);

// The first `limit` characters of `text`, counted as characterCount counts them.
std::string firstCharacters(std::string text, std::size_t limit);

// Whether a character shows nothing of its own yet changes or hides the text around it:
// control characters (C0, DEL, C1), format characters (direction marks, embeddings,
// overrides and isolates, zero-width spaces and joiners, the byte order mark, the soft
// hyphen, tags), line and paragraph separators, private use, noncharacters, and the
// letters that draw as blanks (Hangul fillers).
bool isHiddenOrControl(char32_t c);

// `text` set apart from the words around it, as one unit whatever its direction: between
// FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE, which show nothing.
std::string isolated(std::string_view text);

} // namespace talsmedja
