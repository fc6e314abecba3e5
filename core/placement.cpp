// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/placement.hpp"

#include <algorithm>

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

} // namespace talsmedja
