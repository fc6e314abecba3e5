// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drill_words.hpp"

#include "core/record.hpp"

#include <string>
#include <vector>

namespace talsmedja {
namespace {

// Puts ", " between words and " och " before the last, so {"2", "5", "10"} becomes "2, 5 och 10".
// A single word comes back as it is, and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The first word is tested for before the last: a lone word is both, and must get no " och
        // " in front of it.
        out += i == 0 ? "" : i + 1 == words.size() ? " och " : ", ";
        out += words[i];
    }
    return out;
}

// Lowers the first byte only, and only from A to Z. A name that begins with a letter outside
// ASCII, such as "Ä", is several bytes in UTF-8 and is left as it is.
std::string lowered(std::string_view name) {
    std::string out(name);
    if (!out.empty() && out[0] >= 'A' && out[0] <= 'Z') {
        out[0] = static_cast<char>(out[0] - 'A' + 'a');
    }
    return out;
}

} // namespace

// Builds one sentence from left to right. Each part after the numbers brings its own leading ", ",
// so an optional one can be left out without leaving a stray comma. Tables 2 and 5 with 20
// questions and repeats end in "tabellerna 2 och 5, 20 tal, missade tal kommer tillbaka".
std::string practisedInWords(const TeacherDrill& drill) {
    std::vector<std::string> names;
    for (const Operation o : drill.operations) {
        const std::string_view name = textsOf(o).name;
        // Only the first operation keeps its capital, as it opens the sentence.
        names.push_back(names.empty() ? std::string(name) : lowered(name));
    }
    std::string words = joined(names) + ", ";
    switch (drill.numbers) {
    case TeacherDrill::Numbers::level:
        words += "nivån " + std::string(displayNameOf(drill.level));
        break;
    case TeacherDrill::Numbers::ranges:
        words += "första talet " + std::to_string(drill.first.from) + " till " +
                 std::to_string(drill.first.to) + ", andra talet " +
                 std::to_string(drill.second.from) + " till " + std::to_string(drill.second.to);
        break;
    case TeacherDrill::Numbers::tables: {
        std::vector<std::string> tables;
        for (const int t : drill.tables) {
            tables.push_back(std::to_string(t));
        }
        words += (tables.size() == 1 ? "tabellen " : "tabellerna ") + joined(tables);
        break;
    }
    case TeacherDrill::Numbers::given:
        // "10 tal av 7 givna": how many questions, and from how many facts.
        words += std::to_string(drill.questions) + " tal av " + std::to_string(drill.facts.size()) +
                 (drill.facts.size() == 1 ? " givet" : " givna");
        break;
    case TeacherDrill::Numbers::doubles:
        words += "dubbelt och hälften upp till 20";
        break;
    }
    // Given facts have already named the question count in their own part.
    if (drill.numbers != TeacherDrill::Numbers::given) {
        words += ", " + std::to_string(drill.questions) + " tal";
    }
    // (Given facts say it only where one of them does go below zero.)
    if (drill.belowZero &&
        (drill.numbers != TeacherDrill::Numbers::given ||
         factBelowZero(TeacherDrill{.numbers = drill.numbers, .facts = drill.facts}))) {
        // belowZero alone is not enough for given facts: readDrillText sets it for every
        // subtracting drill from a link before version 4, even one whose only fact is 12 − 5 = 7.
        // The drill passed to factBelowZero carries just the numbers' kind and the facts, with the
        // rest at its defaults.
        words += ", svaren kan bli under noll";
    }
    switch (drill.form) {
    case TeacherDrill::Form::missing:
        words += ", ett tal saknas";
        break;
    case TeacherDrill::Form::mix:
        words += ", ibland saknas ett tal";
        break;
    case TeacherDrill::Form::answer:
        break;
    }
    if (drill.repeatMissed) {
        words += ", missade tal kommer tillbaka";
    }
    return words;
}

// A short label for the kind of numbers; apart from the level's name, it tells none of the drill's
// own values.
std::string_view numbersInWords(const TeacherDrill& drill) {
    switch (drill.numbers) {
    case TeacherDrill::Numbers::level:
        return displayNameOf(drill.level);
    case TeacherDrill::Numbers::tables:
        return drill.tables.size() == 1 ? "Tabell" : "Tabeller";
    case TeacherDrill::Numbers::given:
        return "Givna tal";
    case TeacherDrill::Numbers::doubles:
        return "Dubbelt och hälften";
    case TeacherDrill::Numbers::ranges:
        break;
    }
    return "Från–till";
}

std::string drillNameInWords(const TeacherDrill& drill) {
    return drill.title.empty() ? std::string("Lärarens övning") : "Lärarens övning: " + drill.title;
}

// Bands 1 and 2 have their own words; any other value, 0 and negatives included, gets the highest
// praise.
std::string_view assessmentOfDrill(int band) {
    switch (band) {
    case 1:
        return "Du behöver arbeta mera med den här övningen.";
    case 2:
        return "Du är godkänd på den här övningen, men du kan behöva att öva mera.";
    default:
        break;
    }
    return "Du klarar den här övningen galant men du är alltid välkommen tillbaka för att öva.";
}

// Meant for a reading whose `asks` is Problem. AddressReading's `problem` starts as Malformed, so
// a reading that went well would also give the last text here.
std::string_view messageFor(LinkProblem problem) {
    switch (problem) {
    case LinkProblem::Newer:
        return "Länken till övningen kommer från en nyare version av Talsmedja. Du får den "
               "vanliga övningen i stället.";
    case LinkProblem::Damaged:
        return "Länken till övningen är avklippt eller skadad. Du får den vanliga övningen i "
               "stället.";
    case LinkProblem::TooMuch:
        return "Länken ber om en övning som Talsmedja inte klarar. Du får den vanliga övningen i "
               "stället.";
    case LinkProblem::Malformed:
        break;
    }
    return "Länken till övningen gick inte att läsa. Du får den vanliga övningen i stället.";
}

} // namespace talsmedja
