// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/placement.hpp"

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

Point tipPlacement(Size size, Rect screen, Rect available) {
    return keepWithin({screen.x + tipOffset.x, screen.y + tipOffset.y}, size, available);
}

Point placeWindow(WindowKind kind, Size size, Rect screen, Rect available) {
    switch (placementOf(kind)) {
    case Placement::besideQuiz:
        return tipPlacement(size, screen, available);
    case Placement::centred:
        break;
    }
    return centredPlacement(size, screen, available);
}

double windowScale(Size largest, Size area, bool touch) {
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
    return std::min({wanted, width, height});
}

} // namespace talsmedja
