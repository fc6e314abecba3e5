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
    // as the one before is answered right: numbered, the blank to write in where the number
    // asked for stands.
    Record record;
    SeededRandom unused(0);
    Drill drawn(record, unused, &once, nullptr, draw);
    for (int n = 1; !drawn.over(); ++n) {
        const Drill::Question q = drawn.question();
        const auto shown = [&](float value, Drill::Missing asked) {
            return q.missing == asked ? std::string(blank) : singleToText(value, separator);
        };
        const std::string result =
            q.missing == Drill::Missing::answer
                ? std::string(blank)
                : singleToText(expectedAnswer(q.operation, q.first, q.second).value, separator);
        const std::string number = std::to_string(n) + ". ";
        sheet.questions.push_back(number + shown(q.first, Drill::Missing::first) + " " +
                                  std::string(textsOf(q.operation).printed) + " " +
                                  shown(q.second, Drill::Missing::second) + " = " + result);
        const std::string answer = singleToText(Drill::expectedOf(q).value, separator);
        sheet.key.push_back(number + answer);
        drawn.markAnswer(answer);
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
