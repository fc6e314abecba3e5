// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Judging a finished drill: the share of correct answers in per cent, and the grade
// band that picks the grade window's assessment text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// correct / answered × 100 (division first), as double text: 3 of 10 gives "30".
// None when nothing was answered.
std::optional<std::string> percentageText(int correctCount, int answeredCount,
                                          std::string_view separator);

// 1 for 0 to 3 correct answers, 2 for 4 to 7, 3 for 8 to 10; none otherwise. A drill
// with no correct answer belongs in band 1: it needs more work, not no verdict.
std::optional<int> gradeBand(int correctCount);

} // namespace talsmedja
