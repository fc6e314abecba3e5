// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sheet.hpp"

#include "core/drill.hpp"
#include "core/drill_words.hpp"
#include "core/number_text.hpp"
#include "core/random_source.hpp"

namespace talsmedja {

Sheet sheetOf(const TeacherDrill& drill, std::uint32_t draw, const std::string& link,
              const std::string& separator) {
    Sheet sheet;
    sheet.title = drill.title.empty() ? std::string("Lärarens övning") : drill.title;
    const std::string named = "Blad " + std::to_string(draw);
    // (On paper nothing comes back.)
    TeacherDrill once = drill;
    once.repeatMissed = false;
    sheet.about = practisedInWords(once) + ". " + named;
    sheet.name = "Namn:";
    sheet.link = link;
    sheet.scan = "Skanna koden för att göra samma övning på en surfplatta eller dator.";
    sheet.keyTitle = "Facit – " + sheet.title + ", " + named;
    // Two columns read down: ten rows in the largest type, 25 (50 questions) in the least
    // that still leaves room to write on an A4 page under the title and the code.
    const std::size_t rows = (static_cast<std::size_t>(drill.questions) + 1) / 2;
    if (rows > 15) {
        sheet.points = 12.5;
        sheet.spacing = 1.3;
    } else if (rows > 10) {
        sheet.points = 15;
        sheet.spacing = 1.6;
    }
    // The drill's own questions, drawn from the draw's number as from a pupil's seed, each
    // as the one before is answered right.
    Record record;
    SeededRandom unused(0);
    Drill drawn(record, unused, separator, &once, nullptr, draw);
    while (!drawn.over()) {
        const Drill::Question q = drawn.question();
        const QuizElements& e = drawn.elements();
        const std::string sign(textsOf(q.operation).printed);
        switch (q.missing) {
        case Drill::Missing::answer:
            sheet.questions.push_back({e.first + " " + sign + " " + e.second + " =", ""});
            break;
        case Drill::Missing::first:
            sheet.questions.push_back({"", sign + " " + e.second + " = " + e.result.text});
            break;
        case Drill::Missing::second:
            sheet.questions.push_back({e.first + " " + sign, "= " + e.result.text});
            break;
        }
        const std::string answer = singleToText(Drill::expectedOf(q).value, separator);
        sheet.answers.push_back(answer);
        drawn.elements().answer = answer;
        drawn.markAnswer();
    }
    return sheet;
}

std::optional<std::uint32_t> readDraw(std::string_view text) {
    const auto value = readWhole(text);
    if (!value || *value < static_cast<int>(drawLeast) || *value > static_cast<int>(drawMost)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

} // namespace talsmedja
