// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The class's results: read in from pasted text, a row for each pupil, the facts missed
// and slow, what is told of a result not kept, the next drill from the misses, and the
// table as a spreadsheet's file.
#include "core/class_results.hpp"
#include "core/drill_link.hpp"
#include "core/number_text.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace talsmedja;

namespace {

TeacherDrill weekly() {
    TeacherDrill d;
    d.operations = {Operation::times};
    d.numbers = TeacherDrill::Numbers::tables;
    d.tables = {7};
    d.questions = 5;
    d.repeatMissed = true;
    d.title = "Tabell 7";
    return d;
}

// How a pupil answers: the text for a question (right or not), and the tenths it takes.
struct Answering {
    std::function<bool(const Drill::Question&, bool cameBack)> wrong = [](auto&, bool) {
        return false;
    };
    std::function<int(const Drill::Question&)> tenths = [](auto&) { return 20; };
};

std::string right(const Drill::Question& q) {
    return singleToText(expectedAnswer(q.operation, q.first, q.second).value, ",");
}

// A pupil's result link for `drill`, drawn from `seed` and answered as `how` says.
std::string handedIn(const std::string& name, const TeacherDrill& drill, std::uint32_t seed,
                     const Answering& how = {}) {
    Record record;
    ClockRandom unused(1);
    SetClock clock;
    Drill played(record, unused, &drill, &clock, seed);
    bool back = false;
    while (!played.over()) {
        const Drill::Question q = played.question();
        back = record.answeredCount == drill.questions;
        clock.pass(how.tenths(q) * 100);
        played.markAnswer(how.wrong(q, back) ? right(q) + "0" : right(q));
    }
    return resultLink(handInOf(name, drill, seed, played.answers()), "https://skola.example/t/");
}

// The facts a seed draws first, answered right.
std::vector<TeacherDrill::Fact> firstFacts(const TeacherDrill& drill, std::uint32_t seed, int n) {
    Record record;
    ClockRandom unused(1);
    Drill d(record, unused, &drill, nullptr, seed);
    std::vector<TeacherDrill::Fact> facts;
    for (int i = 0; i < n; ++i) {
        const Drill::Question q = d.question();
        const TeacherDrill::Fact f{q.operation, int(q.first), int(q.second)};
        if (std::find(facts.begin(), facts.end(), f) == facts.end()) {
            facts.push_back(f);
        }
        d.markAnswer(right(q));
    }
    return facts;
}

std::vector<std::vector<std::string>> rowsOf(const ClassResults& c) {
    std::vector<std::vector<std::string>> rows;
    for (const PupilRow& p : c.pupils()) {
        rows.push_back(pupilCells(p, ","));
    }
    return rows;
}

} // namespace

// The loop as a teacher meets it: three pupils, one all right, one with two misses that
// come back, one slow, pasted with a chat's junk and a result twice.
TEST(ClassResults, ThreePupilsReadFromAPastedChat) {
    const TeacherDrill drill = weekly();
    std::vector<TeacherDrill::Fact> bosMissed = firstFacts(drill, 2, 2);
    std::sort(bosMissed.begin(), bosMissed.end());
    const std::string ada = handedIn("Ada", drill, 1);
    int bosMisses = 0;
    const std::string bo = handedIn("Bo", drill, 2,
                                    {[&](const Drill::Question&, bool back) {
                                         // The first two wrong, and right once back.
                                         return !back && bosMisses++ < 2;
                                     },
                                     [](auto&) { return 25; }});
    const std::string cy =
        handedIn("Cy", drill, 3,
                 {[](auto&, bool) { return false; },
                  [](const Drill::Question& q) { return q.first > 5 ? 61 : 9; }});
    ClassResults results;
    const ReadReport report =
        results.read("Cy: " + cy + "\nAda skrev:\n" + ada + " :)\n" + bo + "\n" + ada);
    EXPECT_EQ(report.read, 3);
    EXPECT_EQ(report.again, 1);
    EXPECT_TRUE(report.shown.empty());
    ASSERT_TRUE(results.drill());
    EXPECT_EQ(*results.drill(), drill);

    const auto rows = rowsOf(results);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Ada", "5 av 5", "0", "10,0 s", "2,0 s"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Bo", "3 av 5", "2", "17,5 s", "2,5 s"}));
    EXPECT_EQ(rows[2][0], "Cy");
    EXPECT_EQ(rows[2][1], "5 av 5");

    // Bo's two misses, each by one pupil, first; Cy's slow ones (over 3 s), none of Bo's
    // at 2.5 s.
    const auto facts = results.facts(slowTenthsUsually);
    ASSERT_GE(facts.size(), bosMissed.size());
    std::vector<TeacherDrill::Fact> missed;
    for (const FactRow& f : facts) {
        if (f.missed) {
            missed.push_back(f.fact);
            EXPECT_EQ(f.missed, 1);
        }
    }
    std::sort(missed.begin(), missed.end());
    EXPECT_EQ(missed, bosMissed);
    EXPECT_TRUE(facts[missed.size() - 1].missed && !facts[missed.size()].missed)
        << "the missed first";
    int slow = 0;
    for (const FactRow& f : facts) {
        slow += f.slow;
        EXPECT_TRUE(f.missed > 0 || f.slow > 0);
        EXPECT_LE(f.missed + f.slow, 2);
    }
    EXPECT_GT(slow, 0);
    // At 2 s, Bo's right answers are slow too.
    int slowAtTwo = 0;
    for (const FactRow& f : results.facts(20)) {
        slowAtTwo += f.slow;
    }
    EXPECT_GT(slowAtTwo, slow);

    // The next drill is exactly the facts the class missed.
    const auto next = results.nextDrill();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->numbers, TeacherDrill::Numbers::given);
    std::vector<TeacherDrill::Fact> asked = next->facts;
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, bosMissed);
    EXPECT_EQ(next->questions, 5) << "a drill has five at the least";
    EXPECT_TRUE(next->repeatMissed);
    EXPECT_EQ(next->title, "Igen: Tabell 7");
    EXPECT_FALSE(problemWith(*next));
    EXPECT_EQ(readAddress(drillLink(*next, "")).drill, *next);
}

// One row a pupil however the name is typed; a second result is kept beside the first.
TEST(ClassResults, APupilWhoHandedInTwiceIsOneRowWithBoth) {
    const TeacherDrill drill = weekly();
    ClassResults results;
    results.read(handedIn("Ada", drill, 1) + " " +
                 handedIn(" ada ", drill, 9,
                          {[](auto&, bool back) { return !back; }, [](auto&) { return 11; }}));
    const auto rows = rowsOf(results);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "5 av 5 / 0 av 5");
    EXPECT_EQ(rows[0][2], "0 / 5");
    EXPECT_EQ(results.size(), 2u) << "both kept";
    EXPECT_EQ(results.facts(30).size(), firstFacts(drill, 9, 5).size())
        << "a miss of either counts";
}

// The pupils in Swedish alphabetical order.
TEST(ClassResults, PupilsInSwedishOrder) {
    const TeacherDrill drill = weekly();
    ClassResults results;
    std::string pasted;
    for (const char* name : {"Örjan", "Åsa", "bo", "Ärla", "Zeb", "Elin", "Émile", "Adam"}) {
        pasted += handedIn(name, drill, 4) + "\n";
    }
    results.read(pasted);
    std::vector<std::string> names;
    for (const PupilRow& p : results.pupils()) {
        names.push_back(p.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Adam", "bo", "Elin", "Émile", "Zeb", "Åsa", "Ärla",
                                               "Örjan"}));
}

// What is not kept is told, naming the pupil where the name reads; the drill is the one
// most of the first results answer.
TEST(ClassResults, WhatIsNotKeptIsTold) {
    const TeacherDrill drill = weekly();
    TeacherDrill other = weekly();
    other.title = "Tabell 7 igen";
    const std::string good = handedIn("Ada", drill, 1);
    std::string damaged = handedIn("Bo", drill, 2);
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    std::string newer = handedIn("Cy", drill, 3);
    newer[newer.find("resultat=") + 9] = 'C'; // version 8
    ClassResults results;
    const ReadReport report =
        results.read(handedIn("Dan", other, 4) + "\n" + good + "\n" + handedIn("Eva", drill, 5) +
                     "\n" + damaged + "\n" + newer + "\nhttps://skola.example/#resultat=hej");
    EXPECT_EQ(*results.drill(), drill) << "two of the three answer it";
    EXPECT_EQ(report.read, 2);
    EXPECT_EQ(report.said, (std::vector<std::string>{
                               "Dan: resultatet gäller en annan övning.",
                               "Bo: resultatet är avklippt eller skadat och kunde inte läsas.",
                               "Cy: resultatet kommer från en nyare version av Talsmedja.",
                               "Ett resultat är avklippt eller skadat och kunde inte läsas.",
                           }));
    EXPECT_EQ(report.shown[0], "\u2068Dan\u2069: resultatet gäller en annan övning.")
        << "a name set apart from the program's words";
    // Later results of the first drill's kin are still another drill's.
    const ReadReport later = results.read(handedIn("Fia", other, 6));
    EXPECT_EQ(later.read, 0);
    EXPECT_EQ(later.said.size(), 1u);
    EXPECT_FALSE(ClassResults().nextDrill()) << "no miss, no drill";
}

TEST(ClassResults, TheSlowLimitAsATeacherTypesIt) {
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"3", 30},
        {"2,5", 25},
        {" 10.0 ", 100},
        {"0,5", 5},
        {"60", 600},
        {"0,4", std::nullopt},
        {"61", std::nullopt},
        {"2,55", std::nullopt},
        {"-3", std::nullopt},
        {"", std::nullopt},
        {"tre", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, tenths] : cases) {
        EXPECT_EQ(readSlowLimit(text), tenths) << text;
    }
    EXPECT_EQ(secondsText(425, ","), "42,5 s");
    EXPECT_EQ(secondsText(7, "."), "0.7 s");
}

// The file a spreadsheet opens: a byte order mark, semicolons, the decimal comma, a line
// for each result, and no cell a spreadsheet would run as a formula.
TEST(ClassResults, TheTableAsASpreadsheetsFile) {
    const TeacherDrill drill = weekly();
    ClassResults results;
    results.read(handedIn("=1+2", drill, 1) + " " +
                 handedIn("Bo;\"x\"", drill, 2,
                          {[](auto&, bool back) { return !back; }, [](auto&) { return 37; }}) +
                 " " + handedIn("Bo;\"x\"", drill, 8));
    const std::string csv = classTableCsv(results, 30);
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
    std::vector<std::string> lines;
    std::istringstream in(csv.substr(3));
    for (std::string line; std::getline(in, line);) {
        ASSERT_TRUE(line.ends_with("\r")) << "lines end as spreadsheets on every system read them";
        lines.push_back(line.substr(0, line.size() - 1));
    }
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Namn;Rätt;Antal tal;Kom tillbaka;Total tid (s);Median (s);Missade tal")
        << "the table's own words";
    EXPECT_EQ(lines[1], "'=1+2;5;5;0;10,0;2,0;");
    EXPECT_TRUE(lines[2].starts_with("\"Bo;\"\"x\"\"\";0;5;5;37,0;3,7;")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("\"Bo;\"\"x\"\"\";5;5;0;")) << lines[3];
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "Tal;Fel;Långsamt");
    // A fact as the table and the sheet print it, the misses between commas.
    EXPECT_NE(lines[2].find(" \u00b7 "), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find(", "), std::string::npos) << lines[2];
    EXPECT_TRUE(lines[6].starts_with(factCells(results.facts(30).front())[0] + ";")) << lines[6];
    EXPECT_EQ(lines.size(), 6u + firstFacts(drill, 2, 5).size()) << "the facts Bo missed";
}
