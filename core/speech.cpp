// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/speech.hpp"

#include "core/record.hpp"

namespace talsmedja {
namespace {

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

} // namespace

std::string_view signInWords(Operation räknesätt) {
    return textsOf(räknesätt).spoken;
}

std::string questionInWords(Operation räknesätt, std::string_view tal1, std::string_view tal2) {
    return joined({tal1, " ", signInWords(räknesätt), " ", tal2});
}

std::string markInWords(bool correct, std::string_view facit) {
    return correct ? std::string("Rätt") : joined({"Fel, rätt svar ", facit});
}

std::string afterAnswerInWords(std::string_view mark,
                               std::optional<std::string_view> nextQuestion) {
    return nextQuestion ? joined({mark, ". ", *nextQuestion})
                        : joined({mark, ". Övningen är klar"});
}

std::string summaryInWords(std::string_view namn, std::string_view antalSvarat,
                           std::string_view antalRätt, std::string_view procent) {
    return joined({namn, ", ", antalSvarat, " besvarade tal, ", antalRätt, " rätta svar, ", procent,
                   " procent"});
}

std::string gradeInWords(Operation räknesätt, Level nivå, std::string_view assessment) {
    return joined({textsOf(räknesätt).name, " på nivån ", displayNameOf(nivå), ". ", assessment});
}

std::string messageInWords(std::string_view message) {
    std::string text;
    for (const char c : message) {
        if (c != ' ' || text.empty() || text.back() != ' ') {
            text.push_back(c);
        }
    }
    return text;
}

} // namespace talsmedja
