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

std::string spokenNumber(std::string_view shown) {
    std::string text(shown);
    for (char& c : text) {
        c = c == '.' ? ',' : c;
    }
    return text;
}

std::string_view signInWords(Operation räknesätt) {
    return textsOf(räknesätt).spoken;
}

std::string questionInWords(Operation räknesätt, std::string_view tal1, std::string_view tal2) {
    return joined({spokenNumber(tal1), " ", signInWords(räknesätt), " ", spokenNumber(tal2)});
}

std::string markInWords(bool correct, std::string_view facit) {
    return correct ? std::string("Rätt") : joined({"Fel, rätt svar ", spokenNumber(facit)});
}

std::string afterAnswerInWords(std::string_view mark,
                               std::optional<std::string_view> nextQuestion) {
    return nextQuestion ? joined({mark, ". ", *nextQuestion})
                        : joined({mark, ". Övningen är klar"});
}

std::string summaryInWords(std::string_view namn, std::string_view antalSvarat,
                           std::string_view antalRätt, std::string_view procent) {
    return joined({namn, ", ", spokenNumber(antalSvarat), " besvarade tal, ", spokenNumber(antalRätt),
                   " rätta svar, ", spokenNumber(procent), " procent"});
}

std::string gradeInWords(Operation räknesätt, Level nivå, std::string_view assessment) {
    return joined({textsOf(räknesätt).name, " på nivån ", displayNameOf(nivå), ". ", assessment});
}

std::string titleInWords(std::string_view caption) {
    constexpr std::string_view dash = " - ";
    if (caption.empty()) {
        return "Talsmedja";
    }
    const auto at = caption.find(dash);
    return at == std::string_view::npos
               ? std::string(caption)
               : joined({caption.substr(0, at), ", ", caption.substr(at + dash.size())});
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
