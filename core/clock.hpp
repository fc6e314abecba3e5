// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// How long a pupil takes over each answer of a teacher's drill: the drill reads a clock
// that only goes forward. Tests swap in one that moves only when told.
#pragma once

#include <chrono>
#include <cstdint>

namespace talsmedja {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed moment; never less than the value before.
    virtual std::int64_t milliseconds() = 0;
};

// The computer's steady clock, which no change of the time of day moves.
class SteadyClock final : public Clock {
public:
    std::int64_t milliseconds() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// A clock that stands still until it is told that time has passed: for tests, and for
// the tests' build of the page, where every answer's time is known ahead.
class SetClock final : public Clock {
public:
    std::int64_t milliseconds() override { return now_; }
    void pass(std::int64_t milliseconds) { now_ += milliseconds > 0 ? milliseconds : 0; }

private:
    std::int64_t now_ = 0;
};

} // namespace talsmedja
