// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// How a text fits its control, decided once for every face. The windows were drawn for a
// font narrower than Liberation Sans, which every face draws with (or a font with its
// metrics: Arimo, Arial); a text too long for its control at its form's size is drawn
// smaller, a quarter point at a time, down to six points, so that it shows whole. The
// measure is Liberation Sans's own: each character's advance from the font (the table in
// text_widths.cpp), lines broken at spaces as both toolkits break them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

namespace widths {
inline constexpr std::size_t characterCount = 330;
extern const std::array<char32_t, characterCount> characters;
extern const std::array<std::uint16_t, characterCount> regular;
extern const std::array<std::uint16_t, characterCount> bold;
extern const std::array<std::uint16_t, characterCount> italic;
extern const std::array<std::uint16_t, characterCount> bolditalic;
} // namespace widths

// A text too long for its control is drawn smaller, `step` points at a time, down to
// `smallest`.
struct TextFit {
    double step;
    double smallest;
};
inline constexpr TextFit textFit{0.25, 6.0};

struct FontFace {
    bool bold = false;
    bool italic = false;
};

// The advance of `c` in units of 1/2048 of the font's size. A character the table does
// not hold counts as wide as the font's widest (a whole em), one that draws nothing (a
// mark that sets text apart, a combining accent) as nothing.
int advanceOf(char32_t c, FontFace face);

// Pixels at 96 dots per inch for a font size in points.
inline double pixelsOf(double points) {
    return points * 96.0 / 72.0;
}

// The height of one line of text at a font size, in whole pixels: the font's own line
// spacing, rounded up (never less than a toolkit lays lines out at; the page draws its
// labels' lines at exactly this).
int lineHeightOf(double points);

// Where a control's text is drawn, in pixels of the form.
struct TextRoom {
    int width = 0;
    int height = 0;
    bool wraps = false; // a label's lines, broken at spaces; else one line
    // A line that reaches down into a band is no wider than the band allows: the part
    // of a label a button of its frame lies over (the notices' message above their
    // button).
    struct Band {
        int top = 0; // from the room's top
        int bottom = 0;
        int width = 0; // what the band leaves of each line that reaches into it
    };
    std::vector<Band> bands;
};

struct FittedText {
    double points = 0;  // the size the text is drawn at
    int lineHeight = 0; // pixels
    bool fits = false;  // whole at that size; else drawn at the smallest, cut off
};

// The largest size from `points` down, in textFit's steps, at which `text` (UTF-8) shows
// whole in `room`.
FittedText fitText(std::string_view text, const TextRoom& room, FontFace face, double points);

// Whether `text` shows whole in `room` at `points`; with `lines`, the lines it breaks into.
bool textFits(std::string_view text, const TextRoom& room, FontFace face, double points,
              std::vector<std::u32string>* lines = nullptr);

} // namespace talsmedja
