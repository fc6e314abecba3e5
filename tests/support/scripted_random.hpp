// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A random source that plays back a script, so a test knows every operand in advance.
#pragma once

#include "core/random_source.hpp"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace talsmedja::test {

class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}

    void reseed() override { ++reseeds; }
    float next() override {
        if (values_.empty()) {
            throw std::logic_error("scripted random source has no values");
        }
        return values_[position_++ % values_.size()];
    }

    // The value r for which the drill draws `operand` from [lowest, end).
    static float valueFor(int operand, int lowest, int end) {
        return (static_cast<float>(operand - lowest) + 0.5f) / static_cast<float>(end - lowest);
    }

    // Plays `values` from the start.
    void reset(std::vector<float> values) {
        values_ = std::move(values);
        position_ = 0;
    }

    // Plays the operand pairs of one level, in order.
    void playPairs(const std::vector<std::pair<int, int>>& pairs, int lowest, int end) {
        std::vector<float> values;
        for (const auto& [a, b] : pairs) {
            values.push_back(valueFor(a, lowest, end));
            values.push_back(valueFor(b, lowest, end));
        }
        reset(std::move(values));
    }

    int reseeds = 0;

private:
    std::vector<float> values_;
    std::size_t position_ = 0;
};

} // namespace talsmedja::test
