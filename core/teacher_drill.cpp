// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/teacher_drill.hpp"

#include "core/utf8.hpp"

#include <algorithm>
#include <charconv>

namespace talsmedja {
namespace {

bool rangeFits(TeacherDrill::Range range, int least) {
    return range.from >= least && range.to <= numberMost && range.from <= range.to;
}

bool divides(const TeacherDrill& drill) {
    return std::find(drill.operations.begin(), drill.operations.end(), Operation::dividedBy) !=
           drill.operations.end();
}

} // namespace

TitleProblem titleProblem(std::string_view title) {
    const auto characters = decodeUtf8(title);
    if (!characters || std::any_of(characters->begin(), characters->end(), isHiddenOrControl)) {
        return TitleProblem::unreadable;
    }
    return characters->size() > static_cast<std::size_t>(titleMost) ? TitleProblem::tooLong
                                                                    : TitleProblem::none;
}

Digits readDigits(std::string_view text, int& value) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return Digits::malformed;
    }
    if (text.size() > 4) {
        return Digits::tooMuch;
    }
    std::from_chars(text.data(), text.data() + text.size(), value);
    return Digits::ok;
}

std::optional<int> readWhole(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int value = 0;
    if (readDigits(text, value) != Digits::ok) {
        return std::nullopt; // a fifth digit is past every limit anyway
    }
    return value;
}

std::optional<std::vector<int>> readTables(std::string_view text) {
    std::vector<int> tables;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ',' || text[i] == ';' || text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = text.find_first_of(",; ", i);
        const auto table = readWhole(text.substr(i, end - i));
        if (!table) {
            return std::nullopt;
        }
        tables.push_back(*table);
        i = end == std::string_view::npos ? text.size() : end;
    }
    if (tables.empty()) {
        return std::nullopt;
    }
    std::sort(tables.begin(), tables.end());
    tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
    return tables;
}

namespace {

struct SignWritten {
    std::string_view sign;
    Operation operation;
};
// The program's own signs first: a fact is written with them.
constexpr SignWritten signsRead[] = {
    {"+", Operation::plus},      {"-", Operation::minus},      {"\u2212", Operation::minus},
    {"*", Operation::times},     {"\u00d7", Operation::times}, {"\u00b7", Operation::times},
    {"x", Operation::times},     {"/", Operation::dividedBy},  {"\u00f7", Operation::dividedBy},
    {":", Operation::dividedBy},
};

std::optional<TeacherDrill::Fact> readFact(std::string_view text) {
    // The sign is whatever stands after the first operand's digits (a leading "-" would
    // be no operand a drill has).
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t end = text.find_first_not_of("0123456789", i);
    if (end == std::string_view::npos || end == i) {
        return std::nullopt;
    }
    const auto first = readWhole(text.substr(0, end));
    std::string_view rest = text.substr(end);
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    for (const SignWritten& s : signsRead) {
        if (rest.starts_with(s.sign)) {
            const auto second = readWhole(rest.substr(s.sign.size()));
            if (!first || !second) {
                return std::nullopt;
            }
            return TeacherDrill::Fact{s.operation, *first, *second};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<TeacherDrill::Fact>> readFacts(std::string_view text) {
    std::vector<TeacherDrill::Fact> facts;
    std::size_t i = 0;
    while (i <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(",;", i), text.size());
        const std::string_view part = text.substr(i, end - i);
        if (part.find_first_not_of(' ') != std::string_view::npos) {
            const auto fact = readFact(part);
            if (!fact) {
                return std::nullopt;
            }
            if (std::find(facts.begin(), facts.end(), *fact) == facts.end()) {
                facts.push_back(*fact);
            }
        }
        i = end + 1;
    }
    if (facts.empty()) {
        return std::nullopt;
    }
    return facts;
}

std::string unreadFact(std::string_view text) {
    for (std::size_t i = 0; i <= text.size();) {
        const std::size_t end = std::min(text.find_first_of(",;", i), text.size());
        std::string_view part = text.substr(i, end - i);
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        while (!part.empty() && part.back() == ' ') {
            part.remove_suffix(1);
        }
        if (!part.empty() && !readFact(part)) {
            return std::string(part);
        }
        i = end + 1;
    }
    return {};
}

std::vector<Operation> operationsOf(const std::vector<TeacherDrill::Fact>& facts) {
    std::vector<Operation> operations;
    for (const Operation o :
         {Operation::plus, Operation::minus, Operation::times, Operation::dividedBy}) {
        if (std::any_of(facts.begin(), facts.end(),
                        [&](const TeacherDrill::Fact& f) { return f.operation == o; })) {
            operations.push_back(o);
        }
    }
    return operations;
}

std::string factsText(const std::vector<TeacherDrill::Fact>& facts) {
    std::string text;
    for (const TeacherDrill::Fact& f : facts) {
        text += (text.empty() ? "" : ", ") + std::to_string(f.first) +
                std::string(signOf(f.operation)) + std::to_string(f.second);
    }
    return text;
}

std::string printedFact(const TeacherDrill::Fact& f) {
    return std::to_string(f.first) + " " + std::string(textsOf(f.operation).printed) + " " +
           std::to_string(f.second);
}

std::optional<DrillProblem> problemOf(const TeacherDrill& drill) {
    using P = DrillPart;
    const auto problem = [](P part, std::string message) {
        return std::optional<DrillProblem>(DrillProblem{part, std::move(message)});
    };
    if (drill.operations.empty()) {
        return problem(P::operations, "Välj minst ett räknesätt.");
    }
    if (drill.numbers == TeacherDrill::Numbers::ranges) {
        if (!rangeFits(drill.first, 0) || !rangeFits(drill.second, 0)) {
            return problem(P::ranges, "Talen kan vara från 0 till 999, och i varje område får "
                                      "det första talet inte vara större än det andra.");
        }
        if (divides(drill) && drill.second.from < 1) {
            return problem(P::ranges, "Vid division måste det andra talet vara minst 1.");
        }
        if (subtracts(drill) && !drill.belowZero && drill.second.from > drill.first.to) {
            return problem(P::ranges, "Vid subtraktion utan svar under noll får det andra talet "
                                      "inte alltid vara större än det första.");
        }
    }
    if (drill.numbers == TeacherDrill::Numbers::tables) {
        const bool fits =
            !drill.tables.empty() &&
            std::all_of(drill.tables.begin(), drill.tables.end(),
                        [](int t) { return t >= 1 && t <= tableMost; }) &&
            std::adjacent_find(drill.tables.begin(), drill.tables.end(),
                               [](int a, int b) { return a >= b; }) == drill.tables.end();
        if (!fits) {
            return problem(P::tables,
                           "Skriv tabellerna som tal från 1 till 12, till exempel 2, 5, 10.");
        }
    }
    if (drill.numbers == TeacherDrill::Numbers::given) {
        if (drill.facts.empty() || drill.facts.size() > static_cast<std::size_t>(factsMost)) {
            return problem(P::facts, "Skriv från 1 till 50 givna tal, som 7*8, 12-5.");
        }
        for (const TeacherDrill::Fact& f : drill.facts) {
            if (f.first < 0 || f.first > numberMost || f.second < 0 || f.second > numberMost ||
                (f.operation == Operation::dividedBy && f.second < 1)) {
                return problem(P::facts, "Det givna talet \u201d" + factsText({f}) +
                                             "\u201d går inte: talen kan vara från 0 till 999, "
                                             "och vid division är det andra talet minst 1.");
            }
        }
        if (drill.operations != operationsOf(drill.facts)) {
            return problem(P::operations, "Räknesätten är de givna talens.");
        }
        if (const auto below = factBelowZero(drill)) {
            return problem(P::facts, "Talet " + factsText({*below}) +
                                         " ger ett svar under noll. Ändra det, eller välj Svar "
                                         "under noll.");
        }
    }
    if (drill.belowZero && !subtracts(drill)) {
        return problem(P::operations, "Svar under noll finns bara vid subtraktion.");
    }
    if (drill.form != TeacherDrill::Form::answer && !missingNumbersPossible(drill)) {
        return problem(P::form, "Med tal som saknas måste varje räknesätt kunna få ett enda svar: "
                                "vid division ett första tal som går jämnt ut med ett andra, vid "
                                "multiplikation tal större än 0.");
    }
    if (drill.questions < questionsLeast || drill.questions > questionsMost) {
        return problem(P::questions, "Antalet tal kan vara från 5 till 50.");
    }
    switch (titleProblem(drill.title)) {
    case TitleProblem::unreadable:
        return problem(P::title, "Rubriken kan bara ha vanliga tecken som syns, inga styrtecken.");
    case TitleProblem::tooLong:
        return problem(P::title, "Rubriken kan vara högst 40 tecken.");
    case TitleProblem::none:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> problemWith(const TeacherDrill& drill) {
    auto problem = problemOf(drill);
    return problem ? std::optional(std::move(problem->message)) : std::nullopt;
}

std::pair<TeacherDrill::Range, TeacherDrill::Range> operandRanges(const TeacherDrill& drill) {
    if (drill.numbers == TeacherDrill::Numbers::ranges) {
        return {drill.first, drill.second};
    }
    const OperandRange level = rangeFor(drill.level);
    const TeacherDrill::Range range{level.lowest, level.end - 1};
    return {range, range};
}

std::pair<int, int> wholeQuotients(int divisor, TeacherDrill::Range dividends) {
    const int least = std::max(dividends.from, 1);
    return {(least + divisor - 1) / divisor, dividends.to / divisor};
}

bool oneAnswer(Operation operation, int first, int second, bool firstMissing) {
    switch (operation) {
    case Operation::plus:
    case Operation::minus:
        return true;
    case Operation::times:
        return (firstMissing ? second : first) != 0;
    case Operation::dividedBy:
        return second != 0 && first % second == 0 && (firstMissing || first != 0);
    }
    return false;
}

bool subtracts(const TeacherDrill& drill) {
    if (drill.numbers == TeacherDrill::Numbers::given) {
        return std::any_of(drill.facts.begin(), drill.facts.end(), [](const TeacherDrill::Fact& f) {
            return f.operation == Operation::minus;
        });
    }
    return std::find(drill.operations.begin(), drill.operations.end(), Operation::minus) !=
           drill.operations.end();
}

std::optional<TeacherDrill::Fact> factBelowZero(const TeacherDrill& drill) {
    if (drill.belowZero || drill.numbers != TeacherDrill::Numbers::given) {
        return std::nullopt;
    }
    for (const TeacherDrill::Fact& f : drill.facts) {
        if (f.operation == Operation::minus && f.second > f.first) {
            return f;
        }
    }
    return std::nullopt;
}

bool missingNumbersPossible(const TeacherDrill& drill) {
    switch (drill.numbers) {
    case TeacherDrill::Numbers::level:
    case TeacherDrill::Numbers::ranges:
        break;
    case TeacherDrill::Numbers::tables:
    case TeacherDrill::Numbers::doubles:
        return true; // every product's factors and every quotient are 1 or more
    case TeacherDrill::Numbers::given:
        return std::any_of(drill.facts.begin(), drill.facts.end(), [](const TeacherDrill::Fact& f) {
            return oneAnswer(f.operation, f.first, f.second, true) ||
                   oneAnswer(f.operation, f.first, f.second, false);
        });
    }
    const auto [first, second] = operandRanges(drill);
    for (const Operation o : drill.operations) {
        if (o == Operation::times && first.to == 0 && second.to == 0) {
            return false;
        }
        if (o == Operation::dividedBy) {
            bool multiple = false;
            for (int b = std::max(second.from, 1); b <= second.to && !multiple; ++b) {
                const auto [least, most] = wholeQuotients(b, first);
                multiple = least <= most;
            }
            if (!multiple) {
                return false;
            }
        }
    }
    return true;
}

bool everyAnswerWhole(const TeacherDrill& drill) {
    // (A question that misses a number is a whole one; only the answer form may have
    // decimals.)
    if (!divides(drill) || drill.numbers == TeacherDrill::Numbers::tables ||
        drill.numbers == TeacherDrill::Numbers::doubles ||
        drill.form == TeacherDrill::Form::missing) {
        return true;
    }
    if (drill.numbers == TeacherDrill::Numbers::given) {
        return std::all_of(drill.facts.begin(), drill.facts.end(), [](const TeacherDrill::Fact& f) {
            return f.operation != Operation::dividedBy || f.first % f.second == 0;
        });
    }
    const TeacherDrill::Range one{1, 1};
    const TeacherDrill::Range zero{0, 0};
    return drill.numbers == TeacherDrill::Numbers::ranges &&
           (drill.second == one || drill.first == zero);
}

} // namespace talsmedja
