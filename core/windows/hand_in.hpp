// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the hand-in window offers the other windows: the result of the teacher's drill last
// finished, to hand in, kept with it.
#pragma once

#include "core/hand_in.hpp"
#include "core/window_rules.hpp"

namespace talsmedja::windows::handIn {

// The teacher's drill just finished, to hand in; none (a drill begun, or the pupil chose to
// leave the result).
void keep(WindowContext& w, HandIn result);
void drop(WindowContext& w);
// Whether there is a result to hand in, handed in yet or not.
bool holds(const WindowContext& w);
// Whether leaving now loses it: it is not handed in (its link and code never shown).
bool losesResult(const WindowContext& w);

} // namespace talsmedja::windows::handIn
