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
        const int w = std::min(tipAt.x + size.width, quizAt.x + quiz.width) - std::max(tipAt.x, quizAt.x);
        const int h =
            std::min(tipAt.y + size.height, quizAt.y + quiz.height) - std::max(tipAt.y, quizAt.y);
        return std::max(0, w) * std::max(0, h);
    };
    const int allowed = overlap(tipOne, quizOne);
    const Point beside = keepWithin(
        {quizHere.x + tipOne.x - quizOne.x, quizHere.y + tipOne.y - quizOne.y}, size, available);
    if (overlap(beside, quizHere) <= allowed) {
        return beside;
    }
    // Where the desk has no room for that, the nearest spot that overlaps the quiz window
    // least: above, below, left or right of it.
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

double windowScale(Size largest, Size area, bool touch, Size beside) {
    if (largest.width <= 0 || largest.height <= 0 || area.width <= 0 || area.height <= 0) {
        return touch ? touchScale : 1.0; // nothing to fit, or no screen to fit it on
    }
    const double width = static_cast<double>(area.width) / largest.width;
    const double height = static_cast<double>(area.height) / largest.height;
    double most = std::min(width, height);
    if (beside.width > 0 && beside.height > 0) {
        // The centred window leaves half the room on each side: the one beside it needs
        // its own size and the gap there, across or up and down, whichever leaves more.
        const double across =
            static_cast<double>(area.width) / (largest.width + 2 * (beside.width + besideGap));
        const double upDown =
            static_cast<double>(area.height) / (largest.height + 2 * (beside.height + besideGap));
        const double room = std::max(across, upDown);
        if (room >= 1.0) {
            most = std::min(most, room);
        }
    }
    double wanted = touchScale;
    if (!touch) {
        const double room = std::min(width * readingShareOfWidth, height * readingShareOfHeight);
        const double steps = std::floor(room / readingScaleStep + 1e-9);
        wanted = std::clamp(steps * readingScaleStep, 1.0, readingScaleMost);
        if (wanted > most && most >= 1.0) {
            wanted = std::max(1.0, std::floor(most / readingScaleStep + 1e-9) * readingScaleStep);
        }
    }
    return std::min(wanted, most);
}

} // namespace talsmedja
