// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Judging a finished drill: the share of correct answers in per cent, and the grade
// band that picks the grade window's assessment text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// The share of correct answers in whole per cent, as a pupil reads it: rounded to the
// nearest, halves up ("77" for 10 of 13, "13" for 1 of 8), and never "100" short of all
// right nor "0" with any right. A drill of ten questions gives its tens exactly ("30"
// for 3 of 10). None when nothing was answered.
std::optional<std::string> percentageText(int correctCount, int answeredCount);

// 1 for 0 to 3 correct answers, 2 for 4 to 7, 3 for 8 to 10; none otherwise. A drill
// with no correct answer belongs in band 1: it needs more work, not no verdict.
std::optional<int> gradeBand(int correctCount);

} // namespace talsmedja
