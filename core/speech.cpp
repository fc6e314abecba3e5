// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/speech.hpp"

#include "core/record.hpp"

#include <array>
#include <utility>

namespace talsmedja {
namespace {

using Row = std::pair<std::string_view, std::string_view>;

// A sign read aloud: "/" would be "snedstreck" and "*" "stjärna".
constexpr std::array<Row, 4> signWords{
    {{plus, "plus"}, {minus, "minus"}, {gånger, "gånger"}, {delat, "delat med"}}};
constexpr std::array<Row, 4> operationNames{
    {{plus, "Addition"}, {minus, "Subtraktion"}, {gånger, "Multiplikation"}, {delat, "Division"}}};

std::optional<std::string_view> lookUp(const std::array<Row, 4>& rows, std::string_view key) {
    for (const auto& [k, v] : rows) {
        if (k == key) {
            return v;
        }
    }
    return std::nullopt;
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

} // namespace

std::optional<std::string_view> signInWords(std::string_view räknesätt) {
    return lookUp(signWords, räknesätt);
}

std::string questionInWords(std::string_view räknesätt, std::string_view tal1,
                            std::string_view tal2) {
    const auto sign = signInWords(räknesätt);
    return sign ? joined({tal1, " ", *sign, " ", tal2}) : joined({tal1, " ", tal2});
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

std::string gradeInWords(std::string_view räknesätt, std::string_view nivå,
                         std::string_view assessment) {
    return joined(
        {lookUp(operationNames, räknesätt).value_or(""), " på nivån ", nivå, ". ", assessment});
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
