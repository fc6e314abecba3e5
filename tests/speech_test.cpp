// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/speech.hpp"

#include <gtest/gtest.h>

using namespace talsmedja;

namespace {

TEST(Speech, TheQuestionReadsInOrderWithTheSignAsAWord) {
    struct Case {
        Operation operation;
        const char* first;
        const char* second;
        const char* heard;
    };
    const Case cases[] = {
        {Operation::dividedBy, "9", "5", "9 delat med 5"},
        {Operation::minus, "10", "62", "10 minus 62"},
        {Operation::times, "7", "8", "7 gånger 8"},
        {Operation::plus, "3", "4", "3 plus 4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(questionInWords(c.operation, c.first, c.second), c.heard) << c.heard;
    }
}

TEST(Speech, TheMarkThenTheNextQuestionOrTheEnd) {
    EXPECT_EQ(markInWords(true, "7"), "Rätt");
    EXPECT_EQ(markInWords(false, "-52"), "Fel, rätt svar -52");
    EXPECT_EQ(markInWords(false, "1,5"), "Fel, rätt svar 1,5");
    EXPECT_EQ(afterAnswerInWords("Rätt", "3 plus 4"), "Rätt. 3 plus 4");
    EXPECT_EQ(afterAnswerInWords("Fel, rätt svar 0", std::nullopt),
              "Fel, rätt svar 0. Övningen är klar");
}

TEST(Speech, NumbersAreSaidWithTheDecimalCommaWhateverTheScreenShows) {
    EXPECT_EQ(spokenNumber("0.22"), "0,22");
    EXPECT_EQ(spokenNumber("-1,5"), "-1,5");
    EXPECT_EQ(spokenNumber("12"), "12");
    EXPECT_EQ(markInWords(false, "0.22"), "Fel, rätt svar 0,22");
    EXPECT_EQ(questionInWords(Operation::dividedBy, "9", "5"), "9 delat med 5");
    EXPECT_EQ(summaryInWords("Bo", "10", "9", "90.5"),
              "Bo, 10 besvarade tal, 9 rätta svar, 90,5 procent");
}

TEST(Speech, TitlesWithNoSymbolToReadAsAWord) {
    EXPECT_EQ(titleInWords("Talsmedja - Börja Räkna"), "Talsmedja, Börja Räkna");
    EXPECT_EQ(titleInWords("Talsmedja - Fel"), "Talsmedja, Fel");
    EXPECT_EQ(titleInWords(""), "Talsmedja");
}

TEST(Speech, TheSummaryTheGradeAndTheNotices) {
    EXPECT_EQ(summaryInWords("Ada", "10", "8", "80"),
              "Ada, 10 besvarade tal, 8 rätta svar, 80 procent");
    EXPECT_EQ(gradeInWords(Operation::times, Level::medium, "Du klarar detta."),
              "Multiplikation på nivån Medel. Du klarar detta.");
    // The tip's run of spaces pushes words onto a line of their own on screen; heard,
    // it is one pause.
    EXPECT_EQ(messageInWords("skall svara                     med två decimaler."),
              "skall svara med två decimaler.");
}

} // namespace
