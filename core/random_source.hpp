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

// The questions of a teacher's drill, drawn from a seed of their own: the same seed draws
// the same questions in every build and every version that reads the seed's results, so
// that a handed-in result carries the seed rather than its questions, and a sheet on
// paper can be drawn again. (splitmix64, whose every step is plain integer arithmetic.)
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : state_(seed) {}
    void reseed() override {} // the seed is the whole point
    float next() override {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return ClockRandom::fromBits(static_cast<std::uint32_t>(z >> 40));
    }

private:
    std::uint64_t state_;
};

} // namespace talsmedja
