// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/random_source.hpp"

#include <chrono>

namespace talsmedja {

ClockRandom::ClockRandom() {
    reseed();
}

ClockRandom::ClockRandom(std::uint32_t seed) : engine_(seed), seeded_(true) {}

void ClockRandom::reseed() {
    if (seeded_) {
        return;
    }
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto t = static_cast<std::uint64_t>(ticks);
    std::seed_seq seed{static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(t >> 32)};
    engine_.seed(seed);
}

float ClockRandom::next() {
    return fromBits(static_cast<std::uint32_t>(engine_() >> 8));
}

} // namespace talsmedja
