// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window opens. Windows open centred, the division tip at a fixed spot beside
// the quiz window; on a screen too small for that a window moves the least distance
// that keeps it wholly visible, and one larger than the screen shows its top left
// corner, where its caption and first controls are.
#pragma once

#include "core/window_model.hpp"

namespace talsmedja {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The tip's top left corner on a screen where it fits, from the screen's top left.
inline constexpr Point tipOffset{405, 158};

// `wanted` moved the least distance that brings a window of `size` wholly inside
// `available`; along an axis where the window is larger, to the area's near edge.
Point keepWithin(Point wanted, Size size, Rect available);

// Centred on `screen` in whole pixels, then kept within `available` (the screen less
// panels and docks).
Point centredPlacement(Size size, Rect screen, Rect available);

// At tipOffset from the screen's top left, then kept within `available`. On a screen
// whose windows are drawn `scale` times larger (the page's desk, in the forms' pixels),
// where it lies beside a quiz window of `quiz` is kept as it is at 1× on the same screen:
// at the same distance from the centred quiz window, kept within `available`; where the
// quiz window would cover some of it there, it moves to the nearest side of that window
// where it is covered least (on a common screen, not at all).
Point tipPlacement(Size size, Rect screen, Rect available, double scale = 1.0, Size quiz = {});

// Where a window of `kind` and `size` opens: as its kind's placement says, centred or
// beside the quiz window, on a screen drawn `scale` times larger.
Point placeWindow(WindowKind kind, Size size, Rect screen, Rect available, double scale = 1.0);

// The factor a touch screen's windows are drawn at, uniformly, as a desktop's scale
// factor would: at least enough for the forms' buttons (25 pixels high) to be a
// fingertip's target of about 44 pixels, and more where a control is smaller.
inline constexpr double touchScale = 1.75;

// The least a control that a pointer aims at is drawn, in a page's pixels (WCAG 2.2's
// 24 × 24), and that a finger aims at on a touch screen.
inline constexpr int pointerTarget = 24;
inline constexpr int fingerTarget = 44;

// On a computer's screen with room to spare, the windows are drawn larger too, so that
// a seven-year-old reads them at arm's length: in quarter steps up to twice their size,
// as long as the largest window takes no more than half the screen's width and 60 % of
// its height.
inline constexpr double readingScaleStep = 0.25;
inline constexpr double readingScaleMost = 2.0;
inline constexpr double readingShareOfWidth = 0.5;
inline constexpr double readingShareOfHeight = 0.6;

// The room left clear between a window and one that opens beside it, where it has to move.
inline constexpr int besideGap = 8;

// How much of a window of `beside` (the tip), placed beside the centred window of
// `largest` (the quiz), that window covers, in square pixels of the forms, on a screen of
// `area` drawn `scale` times larger.
int besideOverlap(Size largest, Size beside, Size area, double scale);

// How much larger than its form every window is drawn on a screen of `area`: the
// reading scale on a computer's screen, touchScale on a touch screen, and at least what
// makes `leastTarget` (the smallest control aimed at, in the forms' pixels) pointerTarget
// pixels, or on a touch screen fingerTarget; but never so large that `largest` (the
// largest window) leaves the screen; a screen smaller than that window shrinks them all.
// Where `scrolls` (a teacher's window, on a page), only its width must fit: a window
// taller than the screen is scrolled, not drawn too small to aim at. With `beside` (the
// tip, open beside the centred quiz window), a step smaller while that window would cover
// more of it than at 1× on the same screen.
double windowScale(Size largest, Size area, bool touch, Size beside = {}, int leastTarget = 0,
                   bool scrolls = false);

} // namespace talsmedja
