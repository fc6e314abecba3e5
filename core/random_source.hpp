// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the operands come from. The drill only needs values uniform in [0, 1) and a
// way to reseed from the clock; tests swap in a source that plays back a script.
#pragma once

#include <cstdint>
#include <random>

namespace talsmedja {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    // A value r with 0 <= r < 1.
    virtual float next() = 0;
};

// The real source: a Mersenne twister reseeded from the high-resolution clock.
// Values are k / 2^24 for a uniform 24-bit k, so every one is exactly a single and
// the largest is 1 - 2^-24. (Drawing a double and rounding it to single would turn
// values just below 1 into 1.0 and make the excluded upper end reachable.)
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    // The same values every run from `seed`, reseeding or not: for tests whose every
    // question is known ahead.
    explicit ClockRandom(std::uint32_t seed);
    void reseed() override;
    float next() override;

    static constexpr float fromBits(std::uint32_t bits24) {
        return static_cast<float>(bits24 & 0xFFFFFFu) * (1.0f / 16777216.0f);
    }

private:
    std::mt19937 engine_;
    bool seeded_ = false;
};

} // namespace talsmedja
