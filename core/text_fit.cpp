// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text_fit.hpp"

#include "core/utf8.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace talsmedja {
namespace {

constexpr int em = 2048; // the font's units to its size
// Liberation Sans's ascent, descent and line gap, in those units, in all four faces: the
// space between two lines' baselines.
constexpr int lineSpacing = 1854 + 434 + 67;
// A face draws a line up to a few per cent wider than the font's advances add up to (its
// hinting, its rounding at small sizes); measured this much wider, a text the program finds
// whole is whole in every face, and a face breaks its lines no earlier than the program.
constexpr double widthMargin = 1.03;

bool drawsNothing(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
           c == 0x00AD;
}

double widthOf(std::u32string_view text, FontFace face, double pixels) {
    long units = 0;
    for (const char32_t c : text) {
        units += advanceOf(c, face);
    }
    return static_cast<double>(units) * pixels / em * widthMargin;
}

} // namespace

int advanceOf(char32_t c, FontFace face) {
    const auto& chars = widths::characters;
    const auto at = std::lower_bound(chars.begin(), chars.end(), c);
    if (at == chars.end() || *at != c) {
        return drawsNothing(c) ? 0 : em;
    }
    const auto i = static_cast<std::size_t>(at - chars.begin());
    if (face.bold) {
        return face.italic ? widths::bolditalic[i] : widths::bold[i];
    }
    return face.italic ? widths::italic[i] : widths::regular[i];
}

int lineHeightOf(double points) {
    return static_cast<int>(std::ceil(pixelsOf(points) * lineSpacing / em - 1e-9));
}

bool textFits(std::string_view text, const TextRoom& room, FontFace face, double points,
              std::vector<std::u32string>* lines) {
    const double pixels = pixelsOf(points);
    const std::u32string all = charactersOf(text);
    std::vector<std::u32string> laid;
    std::vector<bool> broken; // whether a line ends at a line break of the text's own
    bool fits = true;
    if (all.empty()) {
        // Nothing to show, so nothing cut off.
    } else if (!room.wraps) {
        laid.push_back(all);
        fits = widthOf(all, face, pixels) <= room.width;
    } else {
        // Lines as the toolkits break them: at spaces, a word that does not fit going to
        // the next line; the spaces a line ends in hang past its end and take no room; a
        // line break starts a line of its own; a word longer than the line stands alone,
        // too long.
        std::size_t start = 0;
        while (true) {
            const std::size_t end = std::min(all.find(U'\n', start), all.size());
            const std::u32string_view paragraph(all.data() + start, end - start);
            std::u32string line;
            std::u32string spaces; // between the line and the next word
            std::size_t i = 0;
            const auto flush = [&] {
                laid.push_back(line);
                broken.push_back(false);
                line.clear();
                spaces.clear();
            };
            bool placed = false;
            while (i < paragraph.size()) {
                if (paragraph[i] == U' ') {
                    spaces += U' ';
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < paragraph.size() && paragraph[j] != U' ') {
                    ++j;
                }
                const std::u32string_view word = paragraph.substr(i, j - i);
                const std::u32string joined = line + spaces + std::u32string(word);
                if (!placed || widthOf(joined, face, pixels) <= room.width) {
                    line = joined;
                } else {
                    flush();
                    line = std::u32string(word);
                }
                placed = true;
                spaces.clear();
                i = j;
            }
            if (!placed) {
                line = spaces; // a line of spaces, or an empty one
            }
            flush();
            broken.back() = true;
            if (end == all.size()) {
                break;
            }
            start = end + 1;
        }
        const int lineHeight = lineHeightOf(points);
        fits = static_cast<int>(laid.size()) * lineHeight <= room.height;
        for (const std::u32string& line : laid) {
            fits = fits && widthOf(line, face, pixels) <= room.width;
        }
        // Under a band only what is left after the lines above it, and a face may break
        // its lines later than here (its letters a little narrower): what is left must be
        // no wider than the band, each of its paragraphs on a line of its own, however it
        // is broken.
        for (const TextRoom::Band& band : room.bands) {
            const std::size_t above = static_cast<std::size_t>(std::max(0, band.top / lineHeight));
            std::u32string rest;
            std::size_t rows = above;
            for (std::size_t n = above; n < laid.size() && fits; ++n) {
                rest += (rest.empty() ? U"" : U" ") + laid[n];
                if (broken[n]) {
                    fits = widthOf(rest, face, pixels) <= band.width;
                    rest.clear();
                    ++rows;
                }
            }
            fits = fits && static_cast<int>(rows) * lineHeight <= room.height;
        }
    }
    if (lines) {
        *lines = std::move(laid);
    }
    return fits;
}

FittedText fitText(std::string_view text, const TextRoom& room, FontFace face, double points) {
    for (double size = points;; size -= textFit.step) {
        if (textFits(text, room, face, size)) {
            return {size, lineHeightOf(size), true};
        }
        if (size - textFit.step < textFit.smallest - 1e-9) {
            return {size, lineHeightOf(size), false};
        }
    }
}

} // namespace talsmedja
