// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utf8.hpp"

#include <algorithm>
#include <array>

namespace talsmedja {
namespace {

bool continues(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

namespace {

// The character at the start of `text` and how many bytes it takes, or none where those
// bytes are not one whole character of UTF-8 as the standard has it.
struct One {
    char32_t character;
    std::size_t length;
};
std::optional<One> decodeOne(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0; // the smallest character that needs this many bytes
    if (lead < 0x80) {
        return One{lead, 1};
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        return std::nullopt; // a continuation byte, or no byte UTF-8 has
    }
    if (length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!continues(text[k])) {
            return std::nullopt;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return One{c, length};
}

} // namespace

std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto one = decodeOne(text.substr(i));
        if (!one) {
            return std::nullopt;
        }
        out += one->character;
        i += one->length;
    }
    return out;
}

std::u32string charactersOf(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto one = decodeOne(text.substr(i));
        out += one ? one->character : U'\uFFFD';
        i += one ? one->length : 1;
    }
    return out;
}

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !continues(c); }));
}

std::string firstCharacters(std::string text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!continues(text[i]) && ++characters > limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

std::string encodeUtf8(std::u32string_view characters) {
    std::string out;
    for (const char32_t c : characters) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool isHiddenOrControl(char32_t c) {
    struct Span {
        char32_t first;
        char32_t last;
    };
    // Unicode's control (Cc), format (Cf), line and paragraph separator (Zl, Zp) and
    // private use (Co) characters, and the blank letters, in ascending order.
    static constexpr std::array<Span, 27> spans{{
        {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
        {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
        {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},
        {0x3164, 0x3164},   {0xE000, 0xF8FF},   {0xFDD0, 0xFDEF},   {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
        {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    }};
    if (c >= 0xE0000 && c <= 0xE007F) {
        return true; // tags
    }
    if (c >= 0xF0000) {
        return true; // the private use planes
    }
    if ((c & 0xFFFE) == 0xFFFE) {
        return true; // a noncharacter at the end of any plane
    }
    return std::any_of(spans.begin(), spans.end(),
                       [c](const Span& s) { return c >= s.first && c <= s.last; });
}

std::string isolated(std::string_view text) {
    return "\u2068" + std::string(text) + "\u2069";
}

} // namespace talsmedja
