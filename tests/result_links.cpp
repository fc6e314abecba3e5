// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Pupils' result links for the tests that read a class in (the screen reader's, the
// benchmarks'): a teacher's drill played through by the program's own drill, each pupil
// as the line says, printed one "NAME LINK" a line.
//     result_links [COUNT]   COUNT pupils (3 unless said), and one of another drill
#include "core/drill_link.hpp"
#include "core/hand_in.hpp"
#include "core/number_text.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace talsmedja;

namespace {

TeacherDrill weekly(const std::string& title) {
    TeacherDrill d;
    d.operations = {Operation::times};
    d.numbers = TeacherDrill::Numbers::tables;
    d.tables = {3, 4};
    d.questions = 10;
    d.repeatMissed = true;
    d.title = title;
    return d;
}

// The pupil's link: every `wrongEvery`-th first answer wrong, each taking `tenths` more
// the further on.
std::string played(const std::string& name, const TeacherDrill& drill, std::uint32_t seed,
                   int wrongEvery, int tenths) {
    Record record;
    ClockRandom unused(1);
    SetClock clock;
    Drill d(record, unused, &drill, &clock, seed);
    for (int i = 0; !d.over() && i < 200; ++i) {
        const Drill::Question q = d.question();
        const bool wrong = wrongEvery > 0 && i < drill.questions && i % wrongEvery == 0;
        clock.pass(static_cast<std::int64_t>(tenths + i % 7) * 100);
        d.markAnswer(singleToText(
            expectedAnswer(q.operation, q.first, q.second).value + (wrong ? 1 : 0), ","));
    }
    return resultLink(handInOf(name, drill, seed, d.answers()), "");
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 3;
    const char* names[] = {"Ada", "Bo", "Cy", "Dan", "Eva", "Fia", "Gun", "Hugo", "Ida", "Jon"};
    const TeacherDrill drill = weekly("Tabell 3 och 4");
    for (int i = 0; i < count; ++i) {
        std::string name = names[i % 10];
        if (i >= 10) {
            name += std::to_string(i / 10);
        }
        std::printf(
            "%s %s\n", name.c_str(),
            played(name, drill, 100u + static_cast<std::uint32_t>(i), i % 4, 15 + 5 * (i % 5))
                .c_str());
    }
    // One of another drill, handed in by mistake.
    std::printf("Örjan %s\n", played("Örjan", weekly("Tabell 5"), 99, 0, 20).c_str());
    return 0;
}
