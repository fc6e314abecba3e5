// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's loop through the program's calls, without a face: a pupil hands a
// finished teacher's drill in; the teacher reads the class's results in and sees them,
// makes the next drill from the misses, saves the table, and is asked before results not
// saved are lost.
#include "core/class_results.hpp"
#include "core/drill_link.hpp"
#include "core/hand_in.hpp"
#include "core/number_text.hpp"
#include "core/program.hpp"
#include "tests/support/scenarios.hpp"

#include <gtest/gtest.h>

using namespace talsmedja;
using W = WindowKind;
using Stack = std::vector<WindowKind>;

namespace {

constexpr std::string_view page = "https://skola.example/talsmedja/";

TeacherDrill weekly() {
    TeacherDrill d;
    d.operations = {Operation::times};
    d.numbers = TeacherDrill::Numbers::tables;
    d.tables = {3, 4};
    d.questions = 5;
    d.repeatMissed = true;
    d.title = "Tabell 3 och 4";
    return d;
}

std::string rightAnswer(const Program& p) {
    const Drill::Question q{
        p.textOf(W::quiz, "lblTECKEN") == "*" ? Operation::times : Operation::plus,
        *textToSingle(p.textOf(W::quiz, "lblTAL1")), *textToSingle(p.textOf(W::quiz, "lblTAL2"))};
    return singleToText(expectedAnswer(q.operation, q.first, q.second).value, ",");
}

std::string joined(const Effects& effects) {
    return test::joinSaid("", effects);
}

// A pupil who logs in, plays the drill at `address` through (the first `misses` answers
// wrong, each answer taking `seconds`), and opens the summary.
struct Pupil {
    explicit Pupil(std::string_view address, const char* name = "Ada", int misses = 0,
                   int seconds = 2) {
        program.start(address);
        program.typed(W::login, "txtNAME", name);
        program.clicked(W::login, "cmbLOGIN");
        program.clicked(W::choice, "cmbOK");
        for (int i = 0; i < 100 && program.takesFocus(W::quiz, "txtSvar"); ++i) {
            const std::string right = rightAnswer(program);
            program.typed(W::quiz, "txtSvar", i < misses ? right + "1" : right);
            clock.pass(seconds * 1000);
            program.key(W::quiz, "txtSvar", test::chordNamed("Enter"));
        }
        program.clicked(W::quiz, "cmbSUMMA");
    }
    ClockRandom random{11};
    SetClock clock;
    Program program{random, ",", &clock};
};

std::vector<std::vector<std::string>> rows(const Program& p, const char* table) {
    const auto& controls = p.state(W::classResults).controls;
    const auto it = controls.find(table);
    return it != controls.end() && it->second.rows ? *it->second.rows
                                                   : std::vector<std::vector<std::string>>{};
}

} // namespace

// A finished teacher's drill is the pupil's to hand in: a link and its QR code, copied
// on request, that reads back as the drill, its seed and every answer with its time.
TEST(HandingIn, ATeachersDrillFinishedIsHandedIn) {
    Pupil pupil(drillLink(weekly(), page), "Ada", 1, 3);
    Program& p = pupil.program;
    ASSERT_EQ(p.windows().stack(), Stack{W::summary});
    EXPECT_TRUE(p.takesFocus(W::summary, "cmbLÄMNA"));
    const Effects opened = p.clicked(W::summary, "cmbLÄMNA");
    EXPECT_EQ(p.windows().stack(), (Stack{W::summary, W::handIn}));
    EXPECT_EQ(p.state(W::handIn).focus, "cmbKOPIERA") << "not the link only to copy";
    EXPECT_EQ(
        joined(opened),
        "Lämna in resultatet. Visa QR-koden för läraren, eller kopiera länken och skicka den.");
    const std::string link(p.textOf(W::handIn, "txtLÄNK"));
    EXPECT_EQ(p.textOf(W::handIn, "imgQR"), link);
    EXPECT_TRUE(link.starts_with(std::string(page) + "#resultat=")) << link;

    const auto found = findResults(link);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_TRUE(found[0].reading.handIn);
    const HandIn& handIn = *found[0].reading.handIn;
    EXPECT_EQ(handIn.name, "Ada");
    EXPECT_EQ(handIn.drill, weekly());
    EXPECT_EQ(handIn.answers.size(), 6u) << "five, and the one missed again";
    for (const HandIn::Answer& a : handIn.answers) {
        EXPECT_EQ(a.tenths, 30);
    }
    const auto marked = markResult(handIn);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->right, 4);
    EXPECT_EQ(marked->cameBack, 1);

    const Effects copied = p.clicked(W::handIn, "cmbKOPIERA");
    ASSERT_FALSE(copied.empty());
    EXPECT_EQ(copied.front().kind, Effect::Kind::Copy);
    EXPECT_EQ(copied.front().words, link);
    EXPECT_EQ(joined(copied), "Länken är kopierad.");
    p.clicked(W::handIn, "cmbSTÄNG");
    EXPECT_EQ(p.windows().stack(), Stack{W::summary});
    EXPECT_EQ(p.windows().active(), W::summary);

    // A new drill from the login is the next one to hand in, once it is done.
    p.clicked(W::summary, "cmbBACK");
    p.typed(W::login, "txtNAME", "Bo");
    p.clicked(W::login, "cmbLOGIN");
    p.clicked(W::choice, "cmbOK");
    EXPECT_FALSE(p.windows().isOpen(W::handIn));
}

// The ordinary drill offers nothing of this.
TEST(HandingIn, TheOrdinaryDrillHandsNothingIn) {
    ClockRandom random(3);
    Program p(random, ",");
    p.start();
    p.typed(W::login, "txtNAME", "Ada");
    p.clicked(W::login, "cmbLOGIN");
    p.chose(W::choice, "Option1");
    p.chose(W::choice, "Option5");
    p.clicked(W::choice, "cmbOK");
    for (int i = 0; i < 10; ++i) {
        p.typed(W::quiz, "txtSvar", "1");
        p.key(W::quiz, "txtSvar", test::chordNamed("Enter"));
    }
    p.clicked(W::quiz, "cmbSUMMA");
    EXPECT_FALSE(p.shows(W::summary, "cmbLÄMNA"));
    EXPECT_TRUE(p.clicked(W::summary, "cmbLÄMNA").empty());
    EXPECT_FALSE(p.windows().isOpen(W::handIn));
}

// The teacher reads the class in by pasting: the tables, what is told, the file saved,
// and the question before results not saved are lost.
TEST(ClassWindow, ResultsPastedSavedAndAskedAbout) {
    Pupil adaPlays(drillLink(weekly(), page), "Ada", 0, 2);
    adaPlays.program.clicked(W::summary, "cmbLÄMNA");
    const std::string adaLink(adaPlays.program.textOf(W::handIn, "txtLÄNK"));
    Pupil boPlays(drillLink(weekly(), ""), "Bo", 2, 5);
    boPlays.program.clicked(W::summary, "cmbLÄMNA");
    const std::string boLink(boPlays.program.textOf(W::handIn, "txtLÄNK"));
    TeacherDrill other = weekly();
    other.questions = 6;
    Pupil cyPlays(drillLink(other, page), "Cy");
    cyPlays.program.clicked(W::summary, "cmbLÄMNA");
    const std::string cyLink(cyPlays.program.textOf(W::handIn, "txtLÄNK"));

    ClockRandom random(1);
    Program p(random, ",");
    const Effects opened = p.start("talsmedja:klass");
    ASSERT_EQ(p.windows().stack(), Stack{W::classResults});
    EXPECT_EQ(p.state(W::classResults).focus, "txtKLISTRA");
    EXPECT_EQ(joined(opened), "Klassens resultat. Ingen övning än: klistra in elevernas "
                              "resultatlänkar, eller läs deras QR-koder.");
    EXPECT_FALSE(p.takesFocus(W::classResults, "cmbSPARA")) << "nothing to save yet";
    EXPECT_FALSE(p.holdsUnsaved());

    const Effects read =
        p.typed(W::classResults, "txtKLISTRA",
                "Ada: " + adaLink + "\nBo: " + boLink + "\n" + cyLink + "\n" + adaLink);
    EXPECT_EQ(joined(read), "2 resultat inlästa. 1 fanns redan. "
                            "Cy: resultatet gäller en annan övning.");
    EXPECT_EQ(p.textOf(W::classResults, "txtKLISTRA"), "") << "ready for the next";
    EXPECT_EQ(p.textOf(W::classResults, "lblLÄST"),
              "2 resultat inlästa.\n1 fanns redan.\n\u2068Cy\u2069: resultatet gäller en "
              "annan övning.")
        << "each notice on a line of its own";
    EXPECT_EQ(p.textOf(W::classResults, "lblÖVNING"),
              "Lärarens övning: \u2068Tabell 3 och 4\u2069. Multiplikation, tabellerna 3 och 4, "
              "5 tal, missade tal kommer tillbaka.");
    const auto pupils = rows(p, "tblELEVER");
    ASSERT_EQ(pupils.size(), 2u);
    EXPECT_EQ(pupils[0], (std::vector<std::string>{"Ada", "5 av 5", "0", "10,0 s", "2,0 s"}));
    EXPECT_EQ(pupils[1], (std::vector<std::string>{"Bo", "3 av 5", "2", "35,0 s", "5,0 s"}));
    const auto facts = rows(p, "tblTAL");
    ASSERT_GE(facts.size(), 2u);
    EXPECT_EQ(facts[0][1], "1") << "each miss by one pupil";
    EXPECT_TRUE(p.holdsUnsaved());
    EXPECT_TRUE(p.takesFocus(W::classResults, "cmbNÄSTA"));

    // The slow limit: every one of Bo's right answers over 4 s (the missed ones too, once
    // back), none of Ada's; none at all over 6 s.
    p.typed(W::classResults, "txtGRÄNS", "4");
    for (const auto& row : rows(p, "tblTAL")) {
        EXPECT_EQ(row[2], "1") << row[0] << " slow, by Bo";
    }
    p.typed(W::classResults, "txtGRÄNS", "6");
    for (const auto& row : rows(p, "tblTAL")) {
        EXPECT_EQ(row[2], "0") << row[0];
        EXPECT_EQ(row[1], "1") << row[0] << " only the misses left";
    }
    p.typed(W::classResults, "txtGRÄNS", "x");
    EXPECT_EQ(p.textOf(W::classResults, "lblLÄST"),
              "Skriv sekunderna som ett tal från 0,5 till 60, till exempel 3 eller 2,5.");
    p.typed(W::classResults, "txtGRÄNS", "3");

    // Closing asks first while the results are not saved.
    p.clicked(W::classResults, "cmbSTÄNG");
    EXPECT_EQ(p.windows().stack(), (Stack{W::classResults, W::unsaved}));
    EXPECT_EQ(p.state(W::unsaved).focus, "cmbNEJ") << "the safe way first";
    p.clicked(W::unsaved, "cmbNEJ");
    EXPECT_EQ(p.windows().stack(), Stack{W::classResults});
    p.closedByDesktop(W::classResults);
    EXPECT_EQ(p.windows().stack(), (Stack{W::classResults, W::unsaved})) << "Alt+F4 too";
    p.clicked(W::unsaved, "cmbNEJ");

    const Effects save = p.clicked(W::classResults, "cmbSPARA");
    const auto saving = std::find_if(save.begin(), save.end(),
                                     [](const Effect& e) { return e.kind == Effect::Kind::Save; });
    ASSERT_NE(saving, save.end());
    EXPECT_EQ(saving->file, "klassens-resultat.csv");
    EXPECT_TRUE(saving->words.starts_with("\xEF\xBB\xBFNamn;Rätt;Antal tal;")) << saving->words;
    EXPECT_NE(saving->words.find("\r\nBo;3;5;2;35,0;5,0;"), std::string::npos);
    EXPECT_TRUE(p.holdsUnsaved()) << "until the face says it is written";
    EXPECT_TRUE(joined(p.saved(W::classResults, false)).empty());
    EXPECT_EQ(joined(p.saved(W::classResults, true)), "Tabellen är sparad.");
    EXPECT_FALSE(p.holdsUnsaved());

    const Effects print = p.clicked(W::classResults, "cmbSKRIV");
    EXPECT_TRUE(std::any_of(print.begin(), print.end(), [](const Effect& e) {
        return e.kind == Effect::Kind::Print && e.window == W::classResults;
    }));
    const Effects codes = p.clicked(W::classResults, "cmbKODER");
    EXPECT_TRUE(std::any_of(codes.begin(), codes.end(), [](const Effect& e) {
        return e.kind == Effect::Kind::ReadCodes && e.control == "txtKLISTRA";
    }));
    p.clicked(W::classResults, "cmbSTÄNG");
    EXPECT_TRUE(p.ended()) << "saved: it closes at once";
}

// Typed by hand, a key at a time, nothing is told until a result is whole; a code read
// is told as it comes, and one already read is said so.
TEST(ClassWindow, CodesReadOneAtATime) {
    Pupil ada(drillLink(weekly(), page), "Ada");
    ada.program.clicked(W::summary, "cmbLÄMNA");
    const std::string link(ada.program.textOf(W::handIn, "txtLÄNK"));
    ClockRandom random(1);
    Program p(random, ",");
    p.start(std::string(page) + "#klass");
    std::string typed;
    for (std::size_t i = 0; i + 1 < link.size(); ++i) {
        typed += link[i];
        EXPECT_TRUE(joined(p.typed(W::classResults, "txtKLISTRA", typed)).empty()) << typed;
    }
    EXPECT_EQ(joined(p.typed(W::classResults, "txtKLISTRA", link)), "Inläst: Ada.");
    EXPECT_EQ(p.textOf(W::classResults, "lblLÄST"), "Inläst: \u2068Ada\u2069.");
    EXPECT_EQ(joined(p.typed(W::classResults, "txtKLISTRA", link)), "Resultatet fanns redan.");
    EXPECT_EQ(joined(p.typed(W::classResults, "txtKLISTRA", "hej då")),
              "Det inklistrade hade ingen resultatlänk.");
    // Codes a face read: each told as it comes, and what it looked at with none.
    EXPECT_EQ(joined(p.codesRead(W::classResults, "txtKLISTRA", {})), "Ingen QR-kod kunde läsas.");
    EXPECT_EQ(joined(p.codesRead(W::classResults, "txtKLISTRA", {link})),
              "Resultatet fanns redan.");
    EXPECT_TRUE(p.codesRead(W::classResults, "tblTAL", {link}).empty()) << "only into its box";
    std::string cut = link.substr(0, link.size() - 5);
    EXPECT_EQ(joined(p.typed(W::classResults, "txtKLISTRA", cut)),
              "Ada: resultatet är avklippt eller skadat och kunde inte läsas.");
}

// A whole chat pasted at once is read whole, however long: a megabyte of it, with a result
// near its end.
TEST(ClassWindow, ALargePasteIsReadWhole) {
    Pupil ada(drillLink(weekly(), page), "Ada");
    ada.program.clicked(W::summary, "cmbLÄMNA");
    Pupil bo(drillLink(weekly(), page), "Bo", 1);
    bo.program.clicked(W::summary, "cmbLÄMNA");
    std::string chat = "Ada 08:12 " + std::string(ada.program.textOf(W::handIn, "txtLÄNK")) + "\n";
    while (chat.size() < 900000) {
        chat += "Lisa: har någon sett min mössa? Den är blå med en tofs, jag tappade den igår.\n";
    }
    chat += "Bo: " + std::string(bo.program.textOf(W::handIn, "txtLÄNK")) + "\n";
    chat.resize(1000000, ' ');
    ClockRandom random(1);
    Program p(random, ",");
    p.start(std::string(page) + "#klass");
    EXPECT_EQ(joined(p.typed(W::classResults, "txtKLISTRA", chat)), "2 resultat inlästa.");
    EXPECT_EQ(rows(p, "tblELEVER").size(), 2u);
}

// A pupil's result link opens the class window with that result read in.
TEST(ClassWindow, AResultLinkOpensTheClassWindow) {
    Pupil bo(drillLink(weekly(), page), "Bo", 1);
    bo.program.clicked(W::summary, "cmbLÄMNA");
    const std::string link(bo.program.textOf(W::handIn, "txtLÄNK"));
    for (const std::string& address : {link, "talsmedja:" + link.substr(link.find("resultat="))}) {
        ClockRandom random(1);
        Program p(random, ",");
        const Effects opened = p.start(address);
        ASSERT_EQ(p.windows().stack(), Stack{W::classResults}) << address;
        EXPECT_EQ(rows(p, "tblELEVER").size(), 1u);
        EXPECT_EQ(rows(p, "tblELEVER")[0][0], "Bo");
        EXPECT_NE(joined(opened).find("Inläst: Bo."), std::string::npos) << joined(opened);
    }
}

// The next drill from the class's misses: the teacher's window shows it, given facts and
// its link, which reads as exactly those facts.
TEST(ClassWindow, TheNextDrillFromTheMisses) {
    Pupil bo(drillLink(weekly(), page), "Bo", 2);
    bo.program.clicked(W::summary, "cmbLÄMNA");
    const std::string link(bo.program.textOf(W::handIn, "txtLÄNK"));
    for (const bool teacherOpen : {false, true}) {
        ClockRandom random(1);
        Program p(random, ",");
        p.start("talsmedja:larare");
        if (!teacherOpen) {
            p.clicked(W::teacher, "cmbSTÄNG");
            p.start("talsmedja:klass");
        } else {
            p.clicked(W::teacher, "cmbRESULTAT");
        }
        ASSERT_TRUE(p.windows().isOpen(W::classResults));
        p.typed(W::classResults, "txtKLISTRA", link);
        const Effects made = p.clicked(W::classResults, "cmbNÄSTA");
        ASSERT_TRUE(p.windows().isOpen(W::teacher));
        EXPECT_EQ(p.windows().active(), W::teacher);
        EXPECT_TRUE(p.state(W::teacher).controls.at("optGIVNA").checked.value_or(false));
        EXPECT_FALSE(p.takesFocus(W::teacher, "chkPLUS")) << "given facts carry their signs";
        const AddressReading next = readAddress(std::string(p.textOf(W::teacher, "txtLÄNK")));
        ASSERT_EQ(next.asks, AddressReading::Asks::Drill) << p.textOf(W::teacher, "txtLÄNK");
        EXPECT_EQ(next.drill.numbers, TeacherDrill::Numbers::given);
        EXPECT_EQ(factsText(next.drill.facts), p.textOf(W::teacher, "txtGIVNA"));
        EXPECT_LE(next.drill.facts.size(), 2u);
        EXPECT_EQ(next.drill.title, "Igen: Tabell 3 och 4");
        EXPECT_NE(joined(made).find("Länken är klar. Multiplikation, "), std::string::npos)
            << joined(made);
        // The teacher's window makes the same drill from what it shows.
        p.clicked(W::teacher, "cmbSKAPA");
        EXPECT_EQ(readAddress(std::string(p.textOf(W::teacher, "txtLÄNK"))).drill, next.drill);
    }
}
