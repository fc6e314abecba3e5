// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The pupil's build of the program, which the page a pupil loads is: everything a pupil
// does, with no teacher's window in it; an address that asks for one hands over to the
// whole program, never losing what the pupil has not handed in.
#include "core/drill_link.hpp"
#include "core/program.hpp"
#include "core/window_rules.hpp"

#include <gtest/gtest.h>

using namespace talsmedja;
using W = WindowKind;
using Stack = std::vector<WindowKind>;

namespace {

const std::string page = "https://skola.example/talsmedja/";

bool handsOver(const Effects& effects, W to) {
    for (const Effect& e : effects) {
        if (e.kind == Effect::Kind::HandOver) {
            return e.window == to;
        }
    }
    return false;
}

TEST(PupilProgram, HoldsNoTeachersWindow) {
    for (const W kind : {W::teacher, W::classResults, W::unsaved}) {
        EXPECT_FALSE(rulesOf(kind).here);
    }
    for (const W kind : {W::login, W::choice, W::quiz, W::summary, W::grade, W::handIn,
                         W::notHandedIn, W::tip, W::about, W::missing, W::forbidden}) {
        EXPECT_TRUE(rulesOf(kind).here);
    }
}

TEST(PupilProgram, AnAddressForTheTeacherHandsOverAtOnce) {
    struct Case {
        std::string address;
        W to;
    };
    const Case cases[] = {
        {page + "#larare", W::teacher},
        {"talsmedja:klass", W::classResults},
        {page + "#resultat=BAJBZGEA", W::classResults},
    };
    for (const Case& c : cases) {
        ClockRandom random(1);
        Program program(random, ",");
        const Effects started = program.start(c.address);
        EXPECT_TRUE(handsOver(started, c.to)) << c.address;
        EXPECT_EQ(program.windows().stack(), Stack{}) << c.address;
        EXPECT_TRUE(handsOverAt(c.address)) << "a face may load the whole program at once";
    }
    for (const std::string address :
         {page, page + "#", std::string("talsmedja:"), page + "#ovning=9&rs=g&k=0000"}) {
        EXPECT_FALSE(handsOverAt(address)) << address;
    }
}

// A teacher's drill, played and handed in with the pupil's build alone; the address then
// turned to the teacher's hands over only once nothing is lost by it.
TEST(PupilProgram, PlaysATeachersDrillAndHandsOverOnlyWhenNothingIsLost) {
    TeacherDrill drill;
    drill.operations = {Operation::times};
    drill.numbers = TeacherDrill::Numbers::tables;
    drill.tables = {2};
    drill.questions = 5;
    ClockRandom random(3);
    Program program(random, ",");
    program.start(drillLink(drill, page));
    program.typed(W::login, "txtNAME", "Ada");
    program.clicked(W::login, "cmbLOGIN");
    program.clicked(W::choice, "cmbOK");
    for (int i = 0; i < 5; ++i) {
        program.typed(W::quiz, "txtSvar", "1");
        program.clicked(W::quiz, "cmbOK");
    }
    program.clicked(W::quiz, "cmbSUMMA");
    ASSERT_EQ(program.windows().stack(), Stack{W::summary});
    // Not handed in: the address waits, and says why.
    const Effects waits = program.follow(page + "#larare");
    EXPECT_FALSE(handsOver(waits, W::teacher));
    EXPECT_EQ(program.windows().stack(), (Stack{W::summary, W::missing}));
    EXPECT_NE(program.textOf(W::missing, "lblFEL").find("Spara eller lämna in först"),
              std::string::npos);
    program.clicked(W::missing, "cmbBACK");
    program.clicked(W::summary, "cmbLÄMNA");
    ASSERT_TRUE(program.windows().isOpen(W::handIn));
    EXPECT_NE(program.textOf(W::handIn, "txtLÄNK").find("#resultat="), std::string_view::npos);
    program.clicked(W::handIn, "cmbKOPIERA");
    const Effects over = program.follow(page + "#klass");
    EXPECT_TRUE(handsOver(over, W::classResults));
    EXPECT_FALSE(program.windows().stack().empty()) << "its windows stay until the page goes";
}

} // namespace
