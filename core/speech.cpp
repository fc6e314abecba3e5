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

std::string_view signInWords(Operation operation) {
    return textsOf(operation).spoken;
}

std::string questionInWords(Operation operation, std::string_view first, std::string_view second,
                            std::optional<std::string_view> result) {
    if (!result) {
        return joined(
            {spokenNumber(first), " ", signInWords(operation), " ", spokenNumber(second)});
    }
    const auto said = [](std::string_view shown, bool opens) {
        return shown == "?" ? std::string(opens ? "Vad" : "vad") : spokenNumber(shown);
    };
    // (A question begins a sentence wherever it is said: "Räkna. Vad plus 2 blir 7".)
    return joined({said(first, true), " ", signInWords(operation), " ", said(second, false),
                   " blir ", spokenNumber(*result)});
}

std::string markInWords(bool correct, std::string_view expected) {
    return correct ? std::string("Rätt") : joined({"Fel, rätt svar ", spokenNumber(expected)});
}

std::string afterAnswerInWords(std::string_view mark,
                               std::optional<std::string_view> nextQuestion) {
    return nextQuestion ? joined({mark, ". ", *nextQuestion})
                        : joined({mark, ". Övningen är klar"});
}

std::string summaryInWords(std::string_view name, std::string_view answeredCount,
                           std::string_view correctCount, std::string_view percent) {
    return joined({name, ", ", spokenNumber(answeredCount), " besvarade tal, ",
                   spokenNumber(correctCount), " rätta svar, ", spokenNumber(percent), " procent"});
}

std::string gradeInWords(Operation operation, Level level, std::string_view assessment) {
    return joined({textsOf(operation).name, " på nivån ", displayNameOf(level), ". ", assessment});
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
