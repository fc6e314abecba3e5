// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forms.hpp"
#include "core/placement.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using namespace talsmedja;

namespace {

constexpr Size tip{193, 106};   // frmTIPS at 96 dpi
constexpr Size quiz{329, 213};  // frmRÄKNA
constexpr Size login{193, 114}; // frmLOGIN

TEST(Placement, TheTipSitsBesideTheQuizWhereItFitsAndMovesTheLeastOtherwise) {
    struct Case {
        const char* what;
        Rect screen;
        Rect available;
        Point at;
    };
    const Case cases[] = {
        {"a common screen", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {405, 158}},
        {"just wide enough", {0, 0, 598, 264}, {0, 0, 598, 264}, {405, 158}},
        {"640 × 480", {0, 0, 640, 480}, {0, 0, 640, 480}, {405, 158}},
        {"320 × 240", {0, 0, 320, 240}, {0, 0, 320, 240}, {127, 134}},
        {"too narrow only", {0, 0, 500, 768}, {0, 0, 500, 768}, {307, 158}},
        {"a panel at the top", {0, 0, 320, 240}, {0, 24, 320, 216}, {127, 134}},
        {"a second screen", {1920, 0, 320, 240}, {1920, 0, 320, 240}, {2047, 134}},
        {"smaller than the tip", {0, 0, 160, 100}, {0, 0, 160, 100}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tipPlacement(tip, c.screen, c.available), c.at) << c.what;
    }
}

// The page draws its windows larger on a screen with room, on a desk whose pixels are the
// forms': the tip keeps the place beside the quiz window it has at 1× on the same screen,
// so that it stands as clear of it (the desktop, at 1×, is as before).
TEST(Placement, AtEveryScaleTheTipStandsAsClearOfTheQuizAsAtOne) {
    const auto overlap = [](Point a, Size as, Point b, Size bs) {
        const int w = std::min(a.x + as.width, b.x + bs.width) - std::max(a.x, b.x);
        const int h = std::min(a.y + as.height, b.y + bs.height) - std::max(a.y, b.y);
        return std::max(0, w) * std::max(0, h);
    };
    // Computers' screens and tablets, each at the scale the page draws it at.
    const std::pair<Size, bool> screens[] = {
        {{1024, 768}, false}, {{1366, 768}, false}, {{1280, 800}, false}, {{1920, 1080}, false},
        {{1024, 625}, false}, {{1024, 730}, false}, {{1366, 650}, false}, // less a browser's bars
        {{800, 600}, false},  {{640, 480}, false},  {{1024, 768}, true},  {{768, 1024}, true},
        {{1280, 800}, true},  {{1180, 820}, true},
    };
    const FormSize largest = largestForm();
    for (const auto& [screen, touch] : screens) {
        const double scale = windowScale({largest.width, largest.height}, screen, touch, tip);
        const Rect one{0, 0, screen.width, screen.height};
        const int atOne =
            overlap(tipPlacement(tip, one, one), tip, centredPlacement(quiz, one, one), quiz);
        // The desk in the forms' pixels, as the page lays it out.
        const Rect desk{0, 0, static_cast<int>(screen.width / scale),
                        static_cast<int>(screen.height / scale)};
        const Point at = placeWindow(WindowKind::tip, tip, desk, desk, scale);
        const std::string where = std::to_string(screen.width) + "x" +
                                  std::to_string(screen.height) + " at " + std::to_string(scale);
        EXPECT_LE(overlap(at, tip, centredPlacement(quiz, desk, desk), quiz), atOne) << where;
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + tip.width <= desk.width &&
                    at.y + tip.height <= desk.height)
            << where;
    }
    // Where the larger scale leaves no room for the tip beside the quiz window, the page
    // draws both a step smaller while the tip is open.
    EXPECT_EQ(windowScale(quiz, {1366, 768}, false), 2.0);
    EXPECT_EQ(windowScale(quiz, {1366, 768}, false, tip), 1.75);
    EXPECT_EQ(windowScale(quiz, {1024, 768}, false, tip), 1.5);
    // 1024 × 768 at 1.5: above the quiz window, 13 pixels clear of it, as at 1×.
    EXPECT_EQ(placeWindow(WindowKind::tip, tip, {0, 0, 682, 512}, {0, 0, 682, 512}, 1.5),
              (Point{234, 30}));
    EXPECT_EQ(placeWindow(WindowKind::tip, tip, {0, 0, 1024, 768}, {0, 0, 1024, 768}),
              (Point{405, 158}));
}

TEST(Placement, EachKindOfWindowOpensWhereItsKindSays) {
    const Rect screen{0, 0, 1024, 768};
    for (std::size_t i = 0; i < windowKindCount; ++i) {
        const auto kind = static_cast<WindowKind>(i);
        const Point at = placeWindow(kind, tip, screen, screen);
        const Point want = kind == WindowKind::tip ? Point{405, 158} : Point{415, 331};
        EXPECT_EQ(at, want) << nameOf(kind);
    }
}

TEST(Placement, ACentredWindowStaysOnTheScreenAndNeverAtANegativePosition) {
    struct Case {
        const char* what;
        Size size;
        Rect screen;
        Rect available;
        Point at;
    };
    const Case cases[] = {
        {"centred", login, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {415, 327}},
        {"odd leftover rounds down", quiz, {0, 0, 640, 480}, {0, 0, 640, 480}, {155, 133}},
        {"wider than the screen", quiz, {0, 0, 320, 240}, {0, 0, 320, 240}, {0, 13}},
        {"larger both ways", quiz, {0, 0, 300, 200}, {0, 0, 300, 200}, {0, 0}},
        {"larger than the area left by a panel",
         quiz,
         {0, 0, 320, 240},
         {0, 32, 320, 208},
         {0, 32}},
        {"a dock pushes it aside", login, {0, 0, 400, 300}, {120, 0, 280, 300}, {120, 93}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centredPlacement(c.size, c.screen, c.available), c.at) << c.what;
    }
}

} // namespace

TEST(Placement, EveryWindowIsDrawnLargerAsFarAsTheScreenAllows) {
    struct Case {
        const char* what;
        Size area;
        bool touch;
        double scale;
    };
    const Case cases[] = {
        {"a laptop's page: half its width holds the quiz at 1.5", {1024, 768}, false, 1.5},
        {"a Chromebook's page: the height allows 1.75", {1366, 650}, false, 1.75},
        {"a large screen: twice the forms, no more", {2560, 1300}, false, 2.0},
        {"a small computer screen: as the forms", {800, 600}, false, 1.0},
        {"just short of a quarter step", {657, 1000}, false, 1.0},
        {"exactly a quarter step", {823, 1000}, false, 1.25},
        {"a tablet, upright", {768, 1024}, true, 1.75},
        {"a tablet, lying", {1024, 768}, true, 1.75},
        {"a phone, lying", {844, 390}, true, 1.75},
        {"a small phone, lying: the height bounds it", {568, 320}, true, 320.0 / 213},
        {"a phone, upright: the width bounds it", {390, 844}, true, 390.0 / 329},
        {"a narrow phone, smaller than the quiz", {320, 568}, true, 320.0 / 329},
        {"a small desktop window shrinks too", {300, 600}, false, 300.0 / 329},
        {"no screen at all", {0, 0}, true, 1.75},
    };
    for (const auto& c : cases) {
        const double scale = windowScale(quiz, c.area, c.touch);
        EXPECT_DOUBLE_EQ(scale, c.scale) << c.what;
        if (c.area.width > 0) {
            EXPECT_LE(quiz.width * scale, c.area.width) << c.what;
            EXPECT_LE(quiz.height * scale, c.area.height) << c.what;
        }
    }
}

// Every control a pupil or a teacher aims at is drawn large enough to aim at: 24 pixels
// on a computer's screen, in the reading scale's steps, and a fingertip's 44 on a touch
// screen, as far as the screen's width allows; a teacher's windows, taller than a tablet
// held either way, are scrolled rather than drawn smaller.
TEST(Placement, EveryControlLargeEnoughToAimAt) {
    const FormSize pupils = largestForm(false);
    const FormSize teachers = largestForm(true);
    EXPECT_EQ(pupils.leastTarget, 19) << "the name and answer boxes (an option's row is 20)";
    EXPECT_GE(teachers.leastTarget, pointerTarget) << "the teacher's own forms, at 1×";
    struct Case {
        const char* what;
        FormSize windows;
        Size area;
        bool touch;
        int least; // pixels, of the least target
    };
    const Case cases[] = {
        {"a laptop's page", pupils, {1024, 768}, false, 24},
        {"a small computer's page", pupils, {800, 600}, false, 24},
        {"a tablet upright", pupils, {820, 1180}, true, 44},
        {"a tablet lying", pupils, {1180, 820}, true, 44},
        {"the teacher's windows on a laptop's page", teachers, {1024, 768}, false, 24},
        {"... on a Chromebook's short page", teachers, {1366, 650}, false, 24},
        {"... on a tablet upright", teachers, {820, 1180}, true, 44},
        {"... on a tablet lying", teachers, {1180, 820}, true, 44},
    };
    for (const Case& c : cases) {
        const double scale = windowScale({c.windows.width, c.windows.height}, c.area, c.touch, {},
                                         c.windows.leastTarget, c.windows.teacher);
        EXPECT_GE(c.windows.leastTarget * scale, c.least - 1e-9) << c.what;
        EXPECT_LE(c.windows.width * scale, c.area.width) << c.what << ": never wider";
        if (!c.windows.teacher) {
            EXPECT_LE(c.windows.height * scale, c.area.height) << c.what << ": never taller";
        }
    }
    // A screen too narrow for that shrinks them all, as before.
    EXPECT_DOUBLE_EQ(windowScale({329, 213}, {320, 568}, true, {}, 19, false), 320.0 / 329);
}
