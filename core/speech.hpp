// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program says to a pupil who listens instead of looks: the question in
// reading order with the sign as a word, the mark, the summary, the grade and the
// notices, in the words every face of the program says them. Numbers come in as the
// texts the windows show, so what is heard is always what is shown.
#pragma once

#include "core/record.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// A number as shown, as it is said: with the decimal comma of the program's language
// whatever separator the regional settings show ("0.22" is said "0,22", never "0
// punkt 22").
std::string spokenNumber(std::string_view shown);

// "plus", "minus", "gånger" or "delat med".
std::string_view signInWords(Operation operation);

// "9 delat med 5" for the operands as shown; with the result a question shows where it
// misses a number ("?"), that number as "vad": "7 plus vad blir 12", "vad gånger 6 blir
// 42".
std::string questionInWords(Operation operation, std::string_view first, std::string_view second,
                            std::optional<std::string_view> result = std::nullopt);

// "Rätt", or "Fel, rätt svar 7" with the expected answer as shown.
std::string markInWords(bool correct, std::string_view expected);

// After a mark: the mark, then the next question ("Rätt. 3 plus 4"), or, after the
// last answer, the mark and that the drill is over.
std::string afterAnswerInWords(std::string_view mark, std::optional<std::string_view> nextQuestion);

// "Ada, 10 besvarade tal, 8 rätta svar, 80 procent".
std::string summaryInWords(std::string_view name, std::string_view answeredCount,
                           std::string_view correctCount, std::string_view percent);

// "Multiplikation på nivån Medel. " followed by the assessment shown.
std::string gradeInWords(Operation operation, Level level, std::string_view assessment);

// A window's caption as it is said: "Talsmedja, Fel" for "Talsmedja - Fel", with no
// dash to be read as a word; "Talsmedja" for a window without a caption.
std::string titleInWords(std::string_view caption);

// A notice's message as it reads, its runs of spaces (laid out for the screen)
// closed up to one.
std::string messageInWords(std::string_view message);

} // namespace talsmedja
