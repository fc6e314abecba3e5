// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher's drill and its link: the link's text both ways, what a link that cannot be
// read says, the limits, and the drill in words.
#include "core/drill_link.hpp"
#include "core/drill_words.hpp"
#include "core/sheet.hpp"
#include "core/teacher_drill.hpp"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace talsmedja;
using D = TeacherDrill;

namespace {

D tables(std::vector<int> list) {
    D d;
    d.operations = {Operation::times};
    d.numbers = D::Numbers::tables;
    d.tables = std::move(list);
    return d;
}

// A link whose check fits what it says, as a newer or a hostile program would sign it.
std::string signedText(const std::string& body) {
    return body + "&k=" + drillCheck(body);
}

// Drills and their links, read back to the same drill.
TEST(TeacherDrill, ADrillAndItsLinkBothWays) {
    D weekly = tables({2, 5, 10});
    weekly.questions = 20;
    weekly.repeatMissed = true;
    weekly.title = "Tabell 7, vecka 12";
    D mixed;
    mixed.operations = {Operation::plus, Operation::minus, Operation::dividedBy};
    mixed.numbers = D::Numbers::ranges;
    mixed.first = {0, 999};
    mixed.second = {1, 12};
    mixed.title = "Åsa & Öjvind's +100% <b>";
    mixed.belowZero = true; // as every link before version 4 meant
    D level;
    level.operations = {Operation::minus};
    level.level = Level::hard;
    level.belowZero = true;
    struct Case {
        D drill;
        std::string text; // before the check
    };
    const Case cases[] = {
        {weekly, "ovning=1&rs=g&tabell=2.5.10&antal=20&igen=1&titel=Tabell+7%2C+vecka+12"},
        {mixed, "ovning=1&rs=pmd&tal=0-999.1-12&antal=10&titel=%C3%85sa+%26+%C3%96jvind%27s+%2B100%"
                "25+%3Cb%3E"},
        {level, "ovning=1&rs=m&niva=svar&antal=10"},
    };
    for (const auto& c : cases) {
        const std::string text = drillText(c.drill);
        EXPECT_EQ(text.substr(0, text.rfind("&k=")), c.text);
        EXPECT_EQ(text.size() - text.rfind("&k="), 7u) << text; // four hex digits
        for (const std::string& link :
             {drillLink(c.drill, "https://skola.example/talsmedja/#larare"),
              drillLink(c.drill, "")}) {
            const AddressReading read = readAddress(link);
            ASSERT_EQ(read.asks, AddressReading::Asks::Drill) << link;
            EXPECT_EQ(read.drill, c.drill) << link;
        }
    }
    EXPECT_EQ(drillLink(level, "https://skola.example/talsmedja/"),
              "https://skola.example/talsmedja/#" + drillText(level));
    EXPECT_EQ(drillLink(level, ""), "talsmedja:" + drillText(level));
}

TEST(TeacherDrill, WhatAnAddressAsksFor) {
    using A = AddressReading::Asks;
    struct Case {
        const char* address;
        A asks;
    };
    const Case cases[] = {
        {"https://skola.example/talsmedja/", A::Nothing},
        {"https://skola.example/talsmedja/#", A::Nothing},
        {"", A::Nothing},
        {"https://skola.example/talsmedja/#larare", A::Teacher},
        {"talsmedja:larare", A::Teacher},
        {"talsmedja:", A::Nothing},
        {"https://skola.example/talsmedja/#ovning", A::Problem},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readAddress(c.address).asks, c.asks) << c.address;
    }
}

// A link that is not a drill's text as this program wrote it, each with its reason.
TEST(TeacherDrill, ALinkThatCannotBeReadSaysWhy) {
    using P = LinkProblem;
    const D good = tables({3});
    const std::string text = drillText(good);
    const std::string body = text.substr(0, text.rfind("&k="));
    ASSERT_EQ(signedText(body), text) << "the same check as the program's";
    struct Case {
        std::string text;
        P problem;
    };
    const Case cases[] = {
        {"nonsens", P::Malformed},
        {"ovning=1", P::Damaged},       // no check
        {body + "&k=0000", P::Damaged}, // a check that does not fit
        {body.substr(0, body.size() - 1) + "4&k=" + text.substr(text.size() - 4), P::Damaged},
        {"ovning=5&rs=g&fyrkant=3&k=abcd", P::Newer}, // a newer program's, whatever it holds
        {"ovning=99999&k=0", P::Newer},
        {"ovning=0&k=0", P::Malformed},
        {"ovning=1&ovning=1&k=0", P::Malformed}, // twice
        {signedText("ovning=1&rs=g&tabell=3&antal=1000"), P::TooMuch},
        {signedText("ovning=1&rs=g&tabell=3&antal=4"), P::TooMuch},
        {signedText("ovning=1&rs=g&tabell=3&antal=99999999"), P::TooMuch},
        {signedText("ovning=1&rs=p&tal=0-100000.1-9&antal=10"), P::TooMuch},
        {signedText("ovning=1&rs=p&tal=9-1.1-9&antal=10"), P::TooMuch},
        {signedText("ovning=1&rs=d&tal=1-9.0-9&antal=10"), P::TooMuch}, // divides by 0
        {signedText("ovning=1&rs=g&tabell=&antal=10"), P::TooMuch},     // no table at all
        {signedText("ovning=1&rs=g&tabell=13&antal=10"), P::TooMuch},
        {signedText("ovning=1&rs=g&tabell=5.2&antal=10"), P::TooMuch},
        {signedText("ovning=1&rs=g&tabell=2.x&antal=10"), P::Malformed},
        {signedText("ovning=1&rs=gp&tabell=2&antal=10"), P::Malformed}, // not in their order
        {signedText("ovning=1&rs=&tabell=2&antal=10"), P::Malformed},
        {signedText("ovning=1&rs=g&tabell=2&niva=latt&antal=10"), P::Malformed}, // two kinds
        {signedText("ovning=1&rs=g&niva=jattesvar&antal=10"), P::Malformed},
        {signedText("ovning=1&rs=g&tabell=2&antal=-5"), P::Malformed},
        {signedText("ovning=1&rs=g&tabell=2&antal=10&igen=ja"), P::Malformed},
        {signedText("ovning=1&rs=g&tabell=2&antal=10&titel=%E2%28"), P::Malformed}, // not UTF-8
        {signedText("ovning=1&rs=g&tabell=2&antal=10&titel=%4"), P::Malformed},
        {signedText("ovning=1&rs=g&tabell=2&antal=10&titel=" + std::string(41, 'a')), P::TooMuch},
        {signedText("ovning=1&rs=g&tabell=2&antal=10&namn=Ada"), P::Malformed}, // never a pupil's
        {signedText("ovning=1&rs=g&tabell=2&antal=10&titel=" + std::string(700, 'a')), P::TooMuch},
    };
    for (const auto& c : cases) {
        const AddressReading read = readAddress("talsmedja:" + c.text);
        EXPECT_EQ(read.asks, AddressReading::Asks::Problem) << c.text;
        EXPECT_EQ(read.problem, c.problem) << c.text;
    }
    // The check finds what a link lost or took on its way, and is told as such, never as a
    // change someone made.
    EXPECT_NE(messageFor(P::Damaged).find("avklippt eller skadad"), std::string_view::npos);
    for (const P problem : {P::Malformed, P::Newer, P::Damaged, P::TooMuch}) {
        EXPECT_NE(messageFor(problem).find("Du får den vanliga övningen i stället."),
                  std::string_view::npos);
    }
}

// A title is the teacher's words, shown and said inside the program's own: it is read as
// strict UTF-8, and nothing in it may turn, hide or break the words around it.
TEST(TeacherDrill, ATitleIsReadStrictlyFromALink) {
    const D drill = tables({2});
    const std::string body = drillText(drill).substr(0, drillText(drill).rfind("&k="));
    const auto linkWithTitle = [&](const std::string& title) {
        return "talsmedja:" + signedText(body + "&titel=" + title);
    };
    const char* refused[] = {
        "%C0%AF",             // "/" in an overlong form
        "%E0%80%AF",          // the same in three bytes
        "%F0%80%80%AF",       // and in four
        "%ED%A0%80",          // an encoded surrogate
        "%F4%90%80%80",       // past U+10FFFF
        "%E2%28%A1",          // a sequence cut short
        "Tabell%80",          // a lone continuation byte
        "a%00b",              // NUL
        "a%0Ab",              // a line break
        "a%7Fb",              // DEL
        "a%C2%85b",           // NEXT LINE, a C1 control
        "a%E2%80%A8b",        // LINE SEPARATOR
        "a%E2%80%A9b",        // PARAGRAPH SEPARATOR
        "%E2%80%AEalleb%61T", // RIGHT-TO-LEFT OVERRIDE: a title that reads backwards
        "a%E2%80%8Eb",        // LEFT-TO-RIGHT MARK
        "a%E2%81%A6b",        // LEFT-TO-RIGHT ISOLATE
        "a%E2%81%A9b",        // POP DIRECTIONAL ISOLATE, closing the program's own isolate
        "a%E2%80%8Bb",        // ZERO WIDTH SPACE
        "a%E2%80%8Db",        // ZERO WIDTH JOINER
        "a%E2%81%A0b",        // WORD JOINER
        "a%EF%BB%BFb",        // ZERO WIDTH NO-BREAK SPACE (the byte order mark)
        "a%C2%ADb",           // SOFT HYPHEN
        "a%D8%9Cb",           // ARABIC LETTER MARK
        "a%F3%A0%80%81b",     // LANGUAGE TAG
        "a%EE%80%80b",        // private use
        "a%EF%BF%BEb",        // a noncharacter
        "a%E3%85%A4b",        // HANGUL FILLER, a letter that draws as nothing
    };
    for (const char* title : refused) {
        const AddressReading read = readAddress(linkWithTitle(title));
        EXPECT_EQ(read.asks, AddressReading::Asks::Problem) << title;
        EXPECT_EQ(read.problem, LinkProblem::Malformed) << title;
    }
    const std::pair<const char*, const char*> taken[] = {
        {"%C3%85sa+%26+%C3%96jvind", "Åsa & Öjvind"},
        {"%F0%9F%8E%89+Tabell+7", "🎉 Tabell 7"},
        {"%D8%AC%D8%AF%D9%88%D9%84+7", "جدول 7"}, // right to left, isolated where it shows
        {"a%C2%A0b", "a\u00a0b"},                 // a no-break space shows as a space
    };
    for (const auto& [title, read] : taken) {
        const AddressReading reading = readAddress(linkWithTitle(title));
        ASSERT_EQ(reading.asks, AddressReading::Asks::Drill) << title;
        EXPECT_EQ(reading.drill.title, read) << title;
    }
}

TEST(TeacherDrill, ATitleATeacherTypes) {
    D drill = tables({2});
    for (const char* title : {"Tabell 7", "Åsa & Öjvind's +100% <b>", "جدول 7", ""}) {
        drill.title = title;
        EXPECT_FALSE(problemWith(drill)) << title;
    }
    for (const char* title : {"a\u202eb", "a\tb", "a\u200bb",
                              "a\xc0\xaf"
                              "b"}) {
        drill.title = title;
        EXPECT_EQ(problemWith(drill),
                  "Rubriken kan bara ha vanliga tecken som syns, inga styrtecken.")
            << title;
    }
    drill.title = std::string(41, 'a');
    EXPECT_EQ(problemWith(drill), "Rubriken kan vara högst 40 tecken.");
}

TEST(TeacherDrill, TheLimitsOfWhatATeacherSets) {
    struct Case {
        D drill;
        bool fine;
    };
    D none = tables({2});
    none.operations.clear();
    D ranges;
    ranges.numbers = D::Numbers::ranges;
    ranges.first = {0, 999};
    ranges.second = {0, 999};
    D zeroDivisor = ranges;
    zeroDivisor.operations = {Operation::dividedBy};
    D oneDivisor = zeroDivisor;
    oneDivisor.second.from = 1;
    D outside = ranges;
    outside.first.to = 1000;
    D backwards = ranges;
    backwards.first = {5, 4};
    D few = tables({2});
    few.questions = 4;
    D many = tables({2});
    many.questions = 51;
    D most = tables({1, 12});
    most.questions = 50;
    most.title = std::string(20, 'a') + "åäö" + std::string(17, 'b');
    D longTitle = most;
    longTitle.title += "c";
    const Case cases[] = {
        {tables({2, 5, 10}), true},
        {none, false},
        {ranges, true},
        {zeroDivisor, false},
        {oneDivisor, true},
        {outside, false},
        {backwards, false},
        {few, false},
        {many, false},
        {most, true},
        {longTitle, false},
        {tables({}), false},
        {tables({0}), false},
        {tables({13}), false},
        {tables({5, 5}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!problemWith(c.drill), c.fine) << practisedInWords(c.drill);
    }
}

TEST(TeacherDrill, WhatADrillPractisesInWords) {
    D weekly = tables({2, 5, 10});
    weekly.questions = 20;
    weekly.repeatMissed = true;
    EXPECT_EQ(practisedInWords(weekly),
              "Multiplikation, tabellerna 2, 5 och 10, 20 tal, missade tal kommer tillbaka");
    D mixed;
    mixed.operations = {Operation::plus, Operation::minus};
    mixed.numbers = D::Numbers::ranges;
    mixed.first = {3, 15};
    mixed.second = {2, 9};
    EXPECT_EQ(practisedInWords(mixed),
              "Addition och subtraktion, första talet 3 till 15, andra talet 2 till 9, 10 tal");
    D level;
    level.operations = {Operation::dividedBy};
    level.level = Level::medium;
    EXPECT_EQ(practisedInWords(level), "Division, nivån Medel, 10 tal");
    EXPECT_EQ(practisedInWords(tables({7})), "Multiplikation, tabellen 7, 10 tal");
}

} // namespace

// What a teacher types into the teacher's window, read as numbers and tables.
TEST(TeacherDrill, NumbersAndTablesAsATeacherTypesThem) {
    const std::pair<std::string_view, std::optional<int>> wholes[] = {
        {"12", 12},
        {" 7 ", 7},
        {"0", 0},
        {"", std::nullopt},
        {"1,5", std::nullopt},
        {"-3", std::nullopt},
        {"12345", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const auto& [text, value] : wholes) {
        EXPECT_EQ(readWhole(text), value) << text;
    }
    using Tables = std::optional<std::vector<int>>;
    const std::pair<std::string_view, Tables> tables[] = {
        {"2, 5, 10", std::vector{2, 5, 10}},
        {"10 2;5,,2", std::vector{2, 5, 10}},
        {"7", std::vector{7}},
        {"", std::nullopt},
        {" , ", std::nullopt},
        {"2, fem", std::nullopt},
        {"2.5", std::nullopt},
    };
    for (const auto& [text, value] : tables) {
        EXPECT_EQ(readTables(text), value) << text;
    }
}

// Given facts as a teacher types them, and as the window writes them back.
TEST(TeacherDrill, GivenFactsAsATeacherTypesThem) {
    using F = D::Fact;
    using Facts = std::optional<std::vector<F>>;
    const std::pair<std::string_view, Facts> cases[] = {
        {"7*8, 6*7; 12-5", std::vector<F>{{Operation::times, 7, 8},
                                          {Operation::times, 6, 7},
                                          {Operation::minus, 12, 5}}},
        {" 3 + 4 ,, 16 / 2",
         std::vector<F>{{Operation::plus, 3, 4}, {Operation::dividedBy, 16, 2}}},
        {"7×8, 7·8, 7x8, 9÷3, 9:3, 9−3", std::vector<F>{{Operation::times, 7, 8},
                                                        {Operation::dividedBy, 9, 3},
                                                        {Operation::minus, 9, 3}}}, // each once
        {"0*0", std::vector<F>{{Operation::times, 0, 0}}},
        {"", std::nullopt},
        {" ; ", std::nullopt},
        {"7*", std::nullopt},
        {"*8", std::nullopt},
        {"-7*8", std::nullopt},
        {"7**8", std::nullopt},
        {"7 8", std::nullopt},
        {"7*8=56", std::nullopt},
        {"12345+1", std::nullopt},
    };
    for (const auto& [text, facts] : cases) {
        EXPECT_EQ(readFacts(text), facts) << text;
        if (facts) {
            EXPECT_EQ(readFacts(factsText(*facts)), facts) << "written back: " << factsText(*facts);
        }
    }
    EXPECT_EQ(factsText({{Operation::times, 7, 8}, {Operation::dividedBy, 16, 2}}), "7*8, 16/2");
    EXPECT_EQ(operationsOf({{Operation::dividedBy, 1, 1}, {Operation::plus, 1, 1}}),
              (std::vector{Operation::plus, Operation::dividedBy}));
}

// A drill of given facts goes in version 2 of the link, both ways; a link of version 1 may
// not hold them, and what is wrong with them is told as for any drill.
TEST(TeacherDrill, GivenFactsInALink) {
    D given;
    given.numbers = D::Numbers::given;
    given.facts = {{Operation::times, 7, 8}, {Operation::minus, 12, 5}, {Operation::times, 999, 0}};
    given.operations = operationsOf(given.facts);
    given.questions = 6;
    given.repeatMissed = true;
    given.belowZero = true;
    const std::string text = drillText(given);
    EXPECT_EQ(text.substr(0, text.rfind("&k=")),
              "ovning=2&rs=mg&givna=7g8.12m5.999g0&antal=6&igen=1");
    const AddressReading read = readAddress("talsmedja:" + text);
    ASSERT_EQ(read.asks, AddressReading::Asks::Drill);
    EXPECT_EQ(read.drill, given);
    // The other drills keep version 1, which every version reads.
    EXPECT_TRUE(drillText(tables({2})).starts_with("ovning=1&"));

    D fifty = given;
    fifty.facts.clear();
    for (int i = 0; i < 50; ++i) {
        fifty.facts.push_back({Operation::dividedBy, 999 - i, 999});
    }
    fifty.operations = {Operation::dividedBy};
    fifty.belowZero = false;
    fifty.title = std::string(40, 'a');
    EXPECT_EQ(readAddress("talsmedja:" + drillText(fifty)).drill, fifty) << "the longest";
    fifty.title = "ÅÄÖ€李ÅÄÖ€李ÅÄÖ€李ÅÄÖ€李ÅÄÖ€李ÅÄÖ€李ÅÄÖ€李ÅÄÖ€";
    EXPECT_EQ(readAddress("talsmedja:" + drillText(fifty)).drill, fifty) << "its title encoded";

    using P = LinkProblem;
    const std::pair<std::string, P> bad[] = {
        {signedText("ovning=1&rs=g&givna=7g8&antal=6"), P::Malformed}, // not in version 1
        {signedText("ovning=2&rs=g&tabell=2&givna=7g8&antal=6"), P::Malformed},
        {signedText("ovning=2&rs=g&givna=7g8.7g8&antal=6"), P::Malformed},
        {signedText("ovning=2&rs=g&givna=7x8&antal=6"), P::Malformed},
        {signedText("ovning=2&rs=g&givna=&antal=6"), P::Malformed},
        {signedText("ovning=2&rs=pg&givna=7g8&antal=6"), P::Malformed}, // not its facts' signs
        {signedText("ovning=2&rs=d&givna=7d0&antal=6"), P::TooMuch},
        {signedText("ovning=2&rs=g&givna=7g12345&antal=6"), P::TooMuch},
    };
    for (const auto& [link, problem] : bad) {
        const AddressReading r = readAddress("talsmedja:" + link);
        EXPECT_EQ(r.asks, AddressReading::Asks::Problem) << link;
        EXPECT_EQ(r.problem, problem) << link;
    }
    D tooMany = fifty;
    tooMany.facts.push_back({Operation::dividedBy, 1, 2});
    EXPECT_TRUE(problemWith(tooMany));
    EXPECT_EQ(practisedInWords(given), "Subtraktion och multiplikation, 6 tal av 3 givna, "
                                       "missade tal kommer tillbaka");
    D below = given;
    below.facts.push_back({Operation::minus, 3, 8});
    EXPECT_EQ(practisedInWords(below), "Subtraktion och multiplikation, 6 tal av 4 givna, svaren "
                                       "kan bli under noll, missade tal kommer tillbaka")
        << "said where a fact does go below zero";
    EXPECT_EQ(numbersInWords(given), "Givna tal");
}

// The form of question and doubles and halves go in version 3 of the link, both ways; a
// link of an older version may not hold them, and an older program tells version 3 as a
// newer one's.
TEST(TeacherDrill, TheFormOfQuestionInALink) {
    D missing = tables({7});
    missing.form = D::Form::missing;
    D mix;
    mix.operations = {Operation::plus, Operation::dividedBy};
    mix.numbers = D::Numbers::doubles;
    mix.form = D::Form::mix;
    mix.repeatMissed = true;
    D doubles;
    doubles.operations = {Operation::plus};
    doubles.numbers = D::Numbers::doubles;
    struct Case {
        D drill;
        std::string text; // before the check
    };
    const Case cases[] = {
        {missing, "ovning=3&rs=g&tabell=7&form=t&antal=10"},
        {mix, "ovning=3&rs=pd&dubbelt=1&form=b&antal=10&igen=1"},
        {doubles, "ovning=3&rs=p&dubbelt=1&antal=10"},
    };
    for (const Case& c : cases) {
        const std::string text = drillText(c.drill);
        EXPECT_EQ(text.substr(0, text.rfind("&k=")), c.text);
        const AddressReading read = readAddress("talsmedja:" + text);
        ASSERT_EQ(read.asks, AddressReading::Asks::Drill) << text;
        EXPECT_EQ(read.drill, c.drill) << text;
    }
    EXPECT_EQ(practisedInWords(mix), "Addition och division, dubbelt och hälften upp till 20, "
                                     "10 tal, ibland saknas ett tal, missade tal kommer tillbaka");
    EXPECT_EQ(practisedInWords(missing), "Multiplikation, tabellen 7, 10 tal, ett tal saknas");
    EXPECT_EQ(numbersInWords(doubles), "Dubbelt och hälften");
    using P = LinkProblem;
    const std::pair<std::string, P> bad[] = {
        {signedText("ovning=2&rs=g&tabell=7&form=t&antal=10"), P::Malformed},
        {signedText("ovning=1&rs=p&dubbelt=1&antal=10"), P::Malformed},
        {signedText("ovning=3&rs=g&tabell=7&form=x&antal=10"), P::Malformed},
        {signedText("ovning=3&rs=p&dubbelt=2&antal=10"), P::Malformed},
        {signedText("ovning=3&rs=g&tal=0-0.0-0&form=t&antal=10"), P::TooMuch},   // 0 × 0 only
        {signedText("ovning=3&rs=d&tal=10-12.7-7&form=t&antal=10"), P::TooMuch}, // no multiple
        {signedText("ovning=5&rs=p&tal=1-2.1-2&antal=10"), P::Newer},
    };
    for (const auto& [link, problem] : bad) {
        const AddressReading r = readAddress("talsmedja:" + link);
        EXPECT_EQ(r.asks, AddressReading::Asks::Problem) << link;
        EXPECT_EQ(r.problem, problem) << link;
    }
}

// A drill that subtracts asks for no difference below zero unless it says so: version 4 of
// the link, which an older program (whose drills could go below zero) tells as newer. A
// link of an older version keeps its meaning: its differences may be below zero.
TEST(TeacherDrill, NoDifferenceBelowZeroInALink) {
    D natural;
    natural.operations = {Operation::plus, Operation::minus};
    natural.level = Level::medium;
    D given;
    given.numbers = D::Numbers::given;
    given.facts = {{Operation::minus, 12, 5}, {Operation::minus, 5, 5}};
    given.operations = {Operation::minus};
    D allowed = natural;
    allowed.belowZero = true;
    D adding = natural;
    adding.operations = {Operation::plus};
    struct Case {
        D drill;
        std::string text; // before the check
    };
    const Case cases[] = {
        {natural, "ovning=4&rs=pm&niva=medel&antal=10"},
        {given, "ovning=4&rs=m&givna=12m5.5m5&antal=10"},
        {allowed, "ovning=1&rs=pm&niva=medel&antal=10"}, // what version 1 always meant
        {adding, "ovning=1&rs=p&niva=medel&antal=10"},   // nothing to go below zero
    };
    for (const Case& c : cases) {
        const std::string text = drillText(c.drill);
        EXPECT_EQ(text.substr(0, text.rfind("&k=")), c.text);
        const AddressReading read = readAddress("talsmedja:" + text);
        ASSERT_EQ(read.asks, AddressReading::Asks::Drill) << text;
        EXPECT_EQ(read.drill, c.drill) << text;
    }
    for (const std::string old :
         {"ovning=1&rs=m&tal=0-9.0-20&antal=10", "ovning=3&rs=m&niva=latt&form=t&antal=10",
          "ovning=2&rs=m&givna=3m5&antal=10"}) {
        const AddressReading read = readAddress("talsmedja:" + signedText(old));
        ASSERT_EQ(read.asks, AddressReading::Asks::Drill) << old;
        EXPECT_TRUE(read.drill.belowZero) << old;
    }
    // Where every difference would be below zero, or a given fact's is, the teacher is told
    // which.
    D below = natural;
    below.numbers = D::Numbers::ranges;
    below.first = {0, 5};
    below.second = {6, 9};
    EXPECT_TRUE(problemWith(below));
    EXPECT_EQ(readAddress("talsmedja:" + signedText("ovning=4&rs=pm&tal=0-5.6-9&antal=10")).problem,
              LinkProblem::TooMuch);
    below.belowZero = true;
    EXPECT_FALSE(problemWith(below));
    D fact = given;
    fact.facts.push_back({Operation::minus, 3, 8});
    EXPECT_EQ(problemWith(fact),
              "Talet 3-8 ger ett svar under noll. Ändra det, eller välj Svar under noll.");
    EXPECT_EQ(factBelowZero(fact), (D::Fact{Operation::minus, 3, 8}));
    D adds = adding;
    adds.belowZero = true;
    EXPECT_TRUE(problemWith(adds)) << "only a drill that subtracts";
}

// A drill on paper: its questions in one draw and their key, the same draw the same sheet,
// another draw another; each answer the one its question expects.
TEST(TeacherDrill, ADrillOnPaper) {
    D drill = tables({3, 4});
    drill.form = D::Form::mix;
    drill.questions = 12;
    drill.repeatMissed = true; // (nothing comes back on paper)
    drill.title = "Tabell <3>";
    const Sheet sheet = sheetOf(drill, 4711, "talsmedja:x", ",");
    EXPECT_EQ(sheet, sheetOf(drill, 4711, "talsmedja:x", ",")) << "the same draw, the same sheet";
    EXPECT_NE(sheet.questions, sheetOf(drill, 4712, "talsmedja:x", ",").questions);
    EXPECT_EQ(sheet.title, "Tabell <3>");
    EXPECT_EQ(sheet.about, "Multiplikation, tabellerna 3 och 4, 12 tal, ibland saknas ett tal. "
                           "Blad 4711")
        << "nothing comes back on paper";
    EXPECT_EQ(sheet.keyTitle, "Facit – Tabell <3>, Blad 4711");
    EXPECT_EQ(sheet.link, "talsmedja:x");
    ASSERT_EQ(sheet.questions.size(), 12u);
    ASSERT_EQ(sheet.key.size(), 12u);
    int missing = 0;
    for (std::size_t i = 0; i < sheet.questions.size(); ++i) {
        // "1. 3 · 4 = ______", "2. 3 · ______ = 12" or "3. ______ · 4 = 12", and its key
        // "1. 12": the answer fills the blank, the sign a Swedish school book prints.
        const std::string number = std::to_string(i + 1) + ". ";
        const std::string& question = sheet.questions[i];
        ASSERT_EQ(question.rfind(number, 0), 0u) << question;
        ASSERT_EQ(sheet.key[i].rfind(number, 0), 0u) << sheet.key[i];
        const std::string answer = sheet.key[i].substr(number.size());
        std::string line = question.substr(number.size());
        const std::size_t gap = line.find(blank);
        ASSERT_NE(gap, std::string::npos) << question;
        const bool asksAnswer = gap + blank.size() == line.size();
        line.replace(gap, blank.size(), answer);
        int a = 0;
        int b = 0;
        int c = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d \u00b7 %d = %d", &a, &b, &c), 3) << line;
        EXPECT_EQ(c, a * b) << line;
        missing += asksAnswer ? 0 : 1;
    }
    EXPECT_GT(missing, 0);
    D plain = tables({2});
    EXPECT_EQ(sheetOf(plain, 1, "", ",").title, "Lärarens övning");
    const std::pair<std::string_view, std::optional<std::uint32_t>> draws[] = {
        {"4711", 4711u},         {" 1 ", 1u},        {"9999", 9999u},       {"0", std::nullopt},
        {"10000", std::nullopt}, {"", std::nullopt}, {"12a", std::nullopt},
    };
    for (const auto& [text, draw] : draws) {
        EXPECT_EQ(readDraw(text), draw) << text;
    }
}

TEST(TeacherDrill, ThePageALinkOpens) {
    EXPECT_EQ(pageOf("https://skola.example/t/?a=1#ovning=1"), "https://skola.example/t/?a=1");
    EXPECT_EQ(pageOf("http://localhost:8000/"), "http://localhost:8000/");
    EXPECT_EQ(pageOf("talsmedja:larare"), "");
    EXPECT_EQ(pageOf("file:///home/elev/talsmedja.html"), "");
    for (const std::string_view fine : {"", "https://skola.example/t/", "http://10.0.0.2:8080"}) {
        EXPECT_FALSE(problemWithPage(fine)) << fine;
    }
    for (const std::string_view bad :
         {"skola.example/t", "https://skola.example/ t", "javascript:alert(1)",
          "https://skola.example/#x", "ftp://skola.example/"}) {
        EXPECT_TRUE(problemWithPage(bad)) << bad;
    }
}
