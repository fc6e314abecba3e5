// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// How a text fits its control: lines broken as the toolkits break them, the size stepped
// down until the text shows whole, and nothing under a button of its frame.
#include "core/text_fit.hpp"
#include "core/utf8.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace talsmedja;

namespace {

std::vector<std::string> linesOf(std::string_view text, const TextRoom& room, double points) {
    std::vector<std::u32string> wide;
    textFits(text, room, {}, points, &wide);
    std::vector<std::string> lines;
    for (const std::u32string& line : wide) {
        std::string narrow;
        for (const char32_t c : line) {
            narrow += c < 0x80 ? static_cast<char>(c) : '?';
        }
        lines.push_back(narrow);
    }
    return lines;
}

// The notices' message label, with its button over its lower right corner.
const TextRoom notice{161, 65, true, {{40, 65, 102}}};

TEST(TextFit, WidthsAreLiberationSansAdvances) {
    EXPECT_EQ(advanceOf(U'a', {}), 1139);
    EXPECT_EQ(advanceOf(U' ', {}), 569);
    EXPECT_EQ(advanceOf(U'r', {true, false}), 797); // bold is wider
    EXPECT_EQ(advanceOf(U'Å', {}), advanceOf(U'A', {}));
    EXPECT_EQ(advanceOf(U'\u2068', {}), 0);    // a mark that sets a title apart draws nothing
    EXPECT_EQ(advanceOf(U'\u0301', {}), 0);    // nor does a combining accent
    EXPECT_EQ(advanceOf(U'\u4e2d', {}), 2048); // a letter the table lacks counts a whole em
    EXPECT_EQ(lineHeightOf(8.25), 13);
    EXPECT_EQ(lineHeightOf(9.75), 15);
}

// Text is measured as a toolkit draws it: a byte that begins no character is one of its
// own, drawn as U+FFFD.
TEST(TextFit, EveryByteIsDrawnAsSomething) {
    EXPECT_EQ(charactersOf("a\xc3\xa5\xff"
                           "b\xe2\x82"),
              U"a\u00e5\ufffdb\ufffd\ufffd");
    EXPECT_EQ(charactersOf("\xc0\xaf"), U"\ufffd\ufffd"); // an overlong form is two bytes
}

TEST(TextFit, LinesBreakAtSpacesAndAtTheTextsOwnBreaks) {
    // The tip's run of spaces hangs at the end of its line and pushes its last words onto
    // a line of their own.
    const std::string tip =
        "Du r\u00e4knar just nu delat och f\u00f6r att undvika problem har jag gjort "
        "s\u00e5 att du skall svara" +
        std::string(21, ' ') + "med tv\u00e5 decimaler.";
    const auto lines = linesOf(tip, {161, 57, true, {}}, 8.25);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), "med tv? decimaler.");
    EXPECT_EQ(linesOf("Tabell 7\n\nMultiplikation", {161, 100, true, {}}, 8.25),
              (std::vector<std::string>{"Tabell 7", "", "Multiplikation"}));
}

TEST(TextFit, ATextShrinksUntilItShowsWhole) {
    struct Case {
        const char* text;
        TextRoom room;
        double points; // the size it is drawn at
        bool fits;
    };
    const Case cases[] = {
        {"Det saknas n\u00e5gon uppgift, fyll i denna och f\u00f6rs\u00f6k sedan igen.", notice,
         8.25, true},
        // Four lines at 8.25, the last under the button: smaller, all clear of it.
        {"Sidans adress ska b\u00f6rja med https:// och inte inneh\u00e5lla mellanslag, eller "
         "vara tom f\u00f6r en l\u00e4nk till skrivbordsprogrammet.",
         notice, 7.0, true},
        {"Rubriken kan vara h\u00f6gst 40 tecken.", notice, 8.25, true},
        {"Multiplikation (G\u00e5nger*)", {113, 17, false, {}}, 7.75, true}, // an option
        {"Addition (Plus +)", {113, 17, false, {}}, 8.25, true},
        // A word wider than its line at every size is drawn at the smallest, not whole.
        {"Ettmycketl\u00e5ngtordsominteryms", {40, 17, true, {}}, 6.0, false},
        {"", {10, 10, true, {}}, 8.25, true},
    };
    for (const Case& c : cases) {
        const FittedText fit = fitText(c.text, c.room, {}, 8.25);
        EXPECT_EQ(fit.points, c.points) << c.text;
        EXPECT_EQ(fit.fits, c.fits) << c.text;
        EXPECT_EQ(fit.lineHeight, lineHeightOf(fit.points));
        if (fit.fits && fit.points < 8.25) {
            EXPECT_FALSE(textFits(c.text, c.room, {}, fit.points + textFit.step)) << c.text;
        }
    }
}

TEST(TextFit, NothingUnderTheButtonOfItsFrame) {
    // Without the button the text fits at full size in four lines; with it, the fourth
    // line would run under the button.
    const std::string text =
        "Talen kan vara fr\u00e5n 0 till 999, och i varje omr\u00e5de f\u00e5r "
        "det f\u00f6rsta talet inte vara st\u00f6rre \u00e4n det andra och "
        "mer d\u00e4rtill.";
    EXPECT_TRUE(textFits(text, {161, 65, true, {}}, {}, 8.25));
    EXPECT_FALSE(textFits(text, notice, {}, 8.25));
    EXPECT_TRUE(fitText(text, notice, {}, 8.25).fits);
}

} // namespace
