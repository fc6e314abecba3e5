// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/placement.hpp"

#include "core/forms.hpp"

#include <algorithm>
#include <cmath>

namespace talsmedja {
namespace {

int keepWithin(int wanted, int length, int start, int available) {
    if (length >= available) {
        return start;
    }
    return std::clamp(wanted, start, start + available - length);
}

} // namespace

Point keepWithin(Point wanted, Size size, Rect available) {
    return {keepWithin(wanted.x, size.width, available.x, available.width),
            keepWithin(wanted.y, size.height, available.y, available.height)};
}

Point centredPlacement(Size size, Rect screen, Rect available) {
    return keepWithin(
        {screen.x + (screen.width - size.width) / 2, screen.y + (screen.height - size.height) / 2},
        size, available);
}

namespace {

int overlapOf(Point a, Size as, Point b, Size bs) {
    const int w = std::min(a.x + as.width, b.x + bs.width) - std::max(a.x, b.x);
    const int h = std::min(a.y + as.height, b.y + bs.height) - std::max(a.y, b.y);
    return std::max(0, w) * std::max(0, h);
}

} // namespace

int besideOverlap(Size largest, Size beside, Size area, double scale) {
    const Rect desk{0, 0, static_cast<int>(area.width / scale),
                    static_cast<int>(area.height / scale)};
    const Point tip = tipPlacement(beside, desk, desk, scale, largest);
    return overlapOf(tip, beside, centredPlacement(largest, desk, desk), largest);
}

Point tipPlacement(Size size, Rect screen, Rect available, double scale, Size quiz) {
    const Point atOne =
        keepWithin({screen.x + tipOffset.x, screen.y + tipOffset.y}, size, available);
    if (scale == 1.0 || quiz.width <= 0 || quiz.height <= 0) {
        return atOne;
    }
    // The same screen at 1×: its pixels are the desk's times the scale.
    const auto atScaleOne = [scale](Rect r) {
        return Rect{static_cast<int>(std::lround(r.x * scale)),
                    static_cast<int>(std::lround(r.y * scale)),
                    static_cast<int>(std::lround(r.width * scale)),
                    static_cast<int>(std::lround(r.height * scale))};
    };
    const Rect screenOne = atScaleOne(screen);
    const Rect availableOne = atScaleOne(available);
    const Point tipOne =
        keepWithin({screenOne.x + tipOffset.x, screenOne.y + tipOffset.y}, size, availableOne);
    const Point quizOne = centredPlacement(quiz, screenOne, availableOne);
    const Point quizHere = centredPlacement(quiz, screen, available);
    const auto overlap = [&](Point tipAt, Point quizAt) {
        return overlapOf(tipAt, size, quizAt, quiz);
    };
    const Point beside = keepWithin(
        {quizHere.x + tipOne.x - quizOne.x, quizHere.y + tipOne.y - quizOne.y}, size, available);
    if (overlap(beside, quizHere) == 0) {
        return beside;
    }
    // Where the desk has no room for that, the spot nearest to it where the quiz window
    // covers least of the tip: above, below, left or right of it.
    constexpr int gap = besideGap;
    const Point spots[] = {
        {beside.x, quizHere.y - gap - size.height},
        {beside.x, quizHere.y + quiz.height + gap},
        {quizHere.x - gap - size.width, beside.y},
        {quizHere.x + quiz.width + gap, beside.y},
    };
    Point best = beside;
    int bestOverlap = overlap(beside, quizHere);
    long bestDistance = 0;
    for (const Point spot : spots) {
        const Point at = keepWithin(spot, size, available);
        const int covered = overlap(at, quizHere);
        const long distance = std::labs(at.x - beside.x) + std::labs(at.y - beside.y);
        if (covered < bestOverlap || (covered == bestOverlap && distance < bestDistance)) {
            best = at;
            bestOverlap = covered;
            bestDistance = distance;
        }
    }
    return best;
}

Point placeWindow(WindowKind kind, Size size, Rect screen, Rect available, double scale) {
    switch (placementOf(kind)) {
    case Placement::besideQuiz: {
        const WindowForm& quiz = formOf(WindowKind::quiz);
        return tipPlacement(size, screen, available, scale, {quiz.width, quiz.height});
    }
    case Placement::centred:
        break;
    }
    return centredPlacement(size, screen, available);
}

double windowScale(Size largest, Size area, bool touch, Size beside, int leastTarget,
                   bool scrolls) {
    if (largest.width <= 0 || largest.height <= 0 || area.width <= 0 || area.height <= 0) {
        return touch ? touchScale : 1.0; // nothing to fit, or no screen to fit it on
    }
    const double width = static_cast<double>(area.width) / largest.width;
    const double height = static_cast<double>(area.height) / largest.height;
    double wanted = touchScale;
    if (!touch) {
        const double room = std::min(width * readingShareOfWidth, height * readingShareOfHeight);
        const double steps = std::floor(room / readingScaleStep + 1e-9);
        wanted = std::clamp(steps * readingScaleStep, 1.0, readingScaleMost);
    }
    if (leastTarget > 0) {
        // Every control large enough to aim at: on a computer's screen in the reading
        // scale's steps.
        const double aimed =
            static_cast<double>(touch ? fingerTarget : pointerTarget) / leastTarget;
        wanted = std::max(
            wanted, touch ? aimed : std::ceil(aimed / readingScaleStep - 1e-9) * readingScaleStep);
    }
    double scale = scrolls ? std::min(wanted, width) : std::min({wanted, width, height});
    if (beside.width > 0 && beside.height > 0) {
        // A step smaller while the window beside it would stand less clear of the centred
        // one than it does at 1× on the same screen.
        const int allowed = besideOverlap(largest, beside, area, 1.0);
        while (scale > 1.0 && besideOverlap(largest, beside, area, scale) > allowed) {
            scale = std::max(1.0, scale - readingScaleStep);
        }
    }
    return scale;
}

} // namespace talsmedja
