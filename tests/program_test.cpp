// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program without a face: sessions driven through the calls a face makes,
// read back as the state a face draws.
#include "core/program.hpp"
#include "core/forms.hpp"
#include "tests/support/scenarios.hpp"
#include "tests/support/scripted_random.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace talsmedja;
using talsmedja::test::ScriptedRandom;
using W = WindowKind;
using Stack = std::vector<WindowKind>;

namespace {

class Session : public ::testing::Test {
protected:
    Session() { program.start(); }

    Stack open() const { return program.windows().stack(); }
    std::optional<WindowKind> active() const { return program.windows().active(); }
    std::string text(W window, const char* control) const {
        const auto& controls = program.state(window).controls;
        const auto it = controls.find(control);
        return it != controls.end() && it->second.text ? *it->second.text : "";
    }
    bool shown(W window, const char* control) const {
        const auto& controls = program.state(window).controls;
        const auto it = controls.find(control);
        return it != controls.end() && it->second.visible.value_or(false);
    }
    std::string focus(W window) const { return program.state(window).focus; }

    void logIn(const char* name) {
        program.typed(W::frmLOGIN, "txtNAME", name);
        program.clicked(W::frmLOGIN, "cmbLOGIN");
    }
    // A drill on the choice window's options, whose questions are `pairs`.
    void startDrill(const char* operation, const char* level, Level range,
                    const std::vector<std::pair<int, int>>& pairs) {
        const auto r = rangeFor(range);
        random.playPairs(pairs, r.minTal, r.maxTal);
        program.chose(W::frmALTERNATIV, operation);
        program.chose(W::frmALTERNATIV, level);
        program.clicked(W::frmALTERNATIV, "cmbOK");
    }
    // Types `typed` into the answer box and presses Enter; what Enter made the program say.
    Reply answer(const char* typed) {
        program.typed(W::frmRÄKNA, "txtSvar", typed);
        return program.keyInAnswerBox({"Enter", "", false, false, false}).said;
    }

    ScriptedRandom random{{0.5f}};
    Program program{random, ","};
};

// Every row of the navigation table: the window, what the pupil does, and the open
// windows (bottom to top) and the active one after it.
TEST_F(Session, TheNavigationTableRowByRow) {
    EXPECT_EQ(open(), Stack{W::frmLOGIN});
    EXPECT_EQ(focus(W::frmLOGIN), "txtNAME");

    program.clicked(W::frmLOGIN, "cmbLOGIN"); // an empty name
    EXPECT_EQ(open(), (Stack{W::frmLOGIN, W::frmFEL}));
    program.clicked(W::frmFEL, "cmbBACK");
    EXPECT_EQ(open(), Stack{W::frmLOGIN});
    EXPECT_EQ(active(), W::frmLOGIN);

    program.clicked(W::frmLOGIN, "cmbINFO");
    EXPECT_EQ(open(), (Stack{W::frmLOGIN, W::frmINFO}));
    program.clicked(W::frmINFO, "cmbSTÄNG");
    EXPECT_EQ(active(), W::frmLOGIN);

    logIn("Ada");
    EXPECT_EQ(open(), Stack{W::frmALTERNATIV});
    EXPECT_EQ(program.record().namn, "Ada");
    EXPECT_EQ(text(W::frmALTERNATIV, "lblNAME"), "Ada");

    program.clicked(W::frmALTERNATIV, "cmbOK"); // nothing chosen
    EXPECT_EQ(open(), (Stack{W::frmALTERNATIV, W::frmFEL}));
    program.clicked(W::frmFEL, "cmbBACK");

    startDrill("Option4", "Option5", Level::lätt, {{1, 8}, {9, 6}});
    // Loading a division drill opens the tip first; the quiz window is in front.
    EXPECT_EQ(open(), (Stack{W::frmTIPS, W::frmRÄKNA}));
    EXPECT_EQ(active(), W::frmRÄKNA);
    EXPECT_EQ(focus(W::frmRÄKNA), "txtSvar");
    EXPECT_EQ(text(W::frmRÄKNA, "lblTECKEN"), "/");

    answer(""); // "Nästa" or Enter with an empty answer
    EXPECT_EQ(open(), (Stack{W::frmTIPS, W::frmRÄKNA, W::frmFEL}));
    program.clicked(W::frmFEL, "cmbBACK");
    program.keyInAnswerBox({"", "a", false, false, false}); // a forbidden character
    EXPECT_EQ(open(), (Stack{W::frmTIPS, W::frmRÄKNA, W::frmFEL2}));
    program.clicked(W::frmFEL2, "cmbBACK");
    EXPECT_EQ(active(), W::frmRÄKNA);

    for (int i = 0; i < 10; ++i) {
        answer("0,13");
    }
    EXPECT_TRUE(shown(W::frmRÄKNA, "cmbSUMMA"));
    EXPECT_EQ(focus(W::frmRÄKNA), "cmbSUMMA");
    program.clicked(W::frmRÄKNA, "cmbSUMMA"); // the tip stays
    EXPECT_EQ(open(), (Stack{W::frmTIPS, W::frmSUMMA}));

    program.clicked(W::frmSUMMA, "cmbBETYG");
    EXPECT_EQ(open(), (Stack{W::frmTIPS, W::frmSUMMA, W::frmBETYG}));
    program.clicked(W::frmBETYG, "Command1");
    EXPECT_EQ(active(), W::frmSUMMA);
    program.clicked(W::frmTIPS, "Command1");
    EXPECT_EQ(open(), Stack{W::frmSUMMA});

    program.clicked(W::frmSUMMA, "cmbBACK"); // "Starta om"
    EXPECT_EQ(open(), Stack{W::frmLOGIN});
    EXPECT_EQ(text(W::frmLOGIN, "txtNAME"), "") << "afresh, though namn is kept";
    EXPECT_EQ(program.record().namn, "Ada");

    program.clicked(W::frmLOGIN, "cmbSTÄNG");
    EXPECT_TRUE(program.ended());
}

TEST_F(Session, FromLoginToGrade) {
    logIn("Bo");
    startDrill("Option3", "Option6", Level::medel,
               {{10, 11},
                {12, 13},
                {14, 15},
                {16, 17},
                {18, 19},
                {20, 21},
                {22, 23},
                {24, 25},
                {26, 27},
                {28, 29}});
    const char* answers[] = {"110", "156", "210", "272", "342", "1", "506", "600", "702", "812"};
    for (const char* a : answers) {
        answer(a);
    }
    EXPECT_EQ(text(W::frmRÄKNA, "lblSVARAT"), "10");
    EXPECT_EQ(text(W::frmRÄKNA, "lblRÄTT"), "9");
    program.clicked(W::frmRÄKNA, "cmbSUMMA");
    EXPECT_EQ(text(W::frmSUMMA, "lblNAME"), "Bo");
    EXPECT_EQ(text(W::frmSUMMA, "lblSVARAT"), "10");
    EXPECT_EQ(text(W::frmSUMMA, "lblRÄTT"), "9");
    EXPECT_EQ(text(W::frmSUMMA, "lblPROC"), "90");
    EXPECT_TRUE(shown(W::frmSUMMA, "cmbBETYG"));
    program.clicked(W::frmSUMMA, "cmbBETYG");
    EXPECT_EQ(text(W::frmBETYG, "lblSÄTT"), "*");
    EXPECT_EQ(text(W::frmBETYG, "lblNIVÅ"), "Medel");
    EXPECT_TRUE(shown(W::frmBETYG, "lblBETYG3"));
    EXPECT_FALSE(shown(W::frmBETYG, "lblBETYG2"));
    program.clicked(W::frmBETYG, "Command1");
    program.clicked(W::frmSUMMA, "cmbSTÄNG");
    EXPECT_TRUE(program.ended());
}

TEST_F(Session, AMissingChoiceKeepsTheWindowAndStoresWhatWasChosenFirst) {
    logIn("Ada");
    program.chose(W::frmALTERNATIV, "Option2");
    program.chose(W::frmALTERNATIV, "Option3"); // one of a frame's options at a time
    program.clicked(W::frmALTERNATIV, "cmbOK");
    EXPECT_EQ(open(), (Stack{W::frmALTERNATIV, W::frmFEL}));
    EXPECT_EQ(program.record().räknesätt, Operation::gånger) << "stored before the level";
    EXPECT_FALSE(program.record().nivå);
    const auto& controls = program.state(W::frmALTERNATIV).controls;
    EXPECT_FALSE(controls.at("Option2").checked.value_or(false));
    EXPECT_TRUE(controls.at("Option3").checked.value_or(false));
}

TEST_F(Session, WindowsLeftOpenKeepTheProgramRunning) {
    program.clicked(W::frmLOGIN, "cmbINFO");
    program.clicked(W::frmLOGIN, "cmbINFO"); // twice: still one about window
    EXPECT_EQ(open(), (Stack{W::frmLOGIN, W::frmINFO}));
    program.clicked(W::frmLOGIN, "cmbSTÄNG");
    EXPECT_FALSE(program.ended());
    program.closedByDesktop(W::frmINFO);
    EXPECT_TRUE(program.ended());
}

TEST_F(Session, ComingBackToAWindowMakesItActiveAndPutsTheFocusBack) {
    program.clicked(W::frmLOGIN, "cmbINFO");
    EXPECT_EQ(active(), W::frmINFO);
    program.cameBackTo(W::frmLOGIN);
    EXPECT_EQ(active(), W::frmLOGIN);
    EXPECT_EQ(open(), (Stack{W::frmINFO, W::frmLOGIN}));
    EXPECT_EQ(focus(W::frmLOGIN), "txtNAME");
}

TEST_F(Session, TheScreenReaderHearsTheQuestionTheMarkAndTheEnd) {
    logIn("Ada");
    startDrill("Option1", "Option5", Level::lätt,
               {{3, 4}, {2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    const auto said = [&](const char* control) {
        for (const Said& s : program.said(W::frmRÄKNA)) {
            if (s.control == control) {
                return s;
            }
        }
        return Said{};
    };
    EXPECT_EQ(said("fraRÄKNA").name, "Räkna. 3 plus 4");
    EXPECT_EQ(said("lblTECKEN").name, "plus");
    const Reply news = answer("8");
    EXPECT_EQ(said("txtSvar").description, "Fel, rätt svar 7. 2 plus 2");
    EXPECT_EQ(news, (Reply{{W::frmRÄKNA, Spoken::Kind::News, "Fel, rätt svar 7. 2 plus 2"}}));
    answer(""); // the mark is hidden: nothing stale is left to hear
    EXPECT_EQ(said("txtSvar").description, "");
    EXPECT_EQ(said("Frame2").description, "");
    for (int i = 0; i < 9; ++i) {
        answer(i == 0 ? "4" : "2");
    }
    EXPECT_EQ(said("cmbSUMMA").name, "Rätt. Övningen är klar. Gå till summeringen");
}

TEST_F(Session, AfterTheTenthAnswerNothingMoreIsMarked) {
    logIn("Ada");
    startDrill("Option1", "Option5", Level::lätt, {{1, 1}});
    for (int i = 0; i < 10; ++i) {
        answer("2");
    }
    EXPECT_EQ(text(W::frmRÄKNA, "lblSVARAT"), "10");
    answer("2"); // Enter, were the box still enabled
    program.clicked(W::frmRÄKNA, "cmbOK");
    EXPECT_EQ(text(W::frmRÄKNA, "lblSVARAT"), "10");
    EXPECT_EQ(program.record().antalSvarat, 10);
    EXPECT_EQ(open(), Stack{W::frmRÄKNA});
    EXPECT_FALSE(program.state(W::frmRÄKNA).controls.at("txtSvar").enabled.value_or(true));
}

TEST_F(Session, ASecondDivisionDrillBringsTheOpenTipToTheFront) {
    logIn("Ada");
    startDrill("Option4", "Option5", Level::lätt, {{1, 1}});
    for (int i = 0; i < 10; ++i) {
        answer("1");
    }
    program.clicked(W::frmRÄKNA, "cmbSUMMA");
    program.clicked(W::frmSUMMA, "cmbBACK");
    EXPECT_EQ(open(), (Stack{W::frmTIPS, W::frmLOGIN}));
    logIn("Bo");
    startDrill("Option4", "Option6", Level::medel, {{10, 10}});
    // One tip, brought up as the quiz loads, with the quiz window in front of it.
    EXPECT_EQ(open(), (Stack{W::frmTIPS, W::frmRÄKNA}));
    EXPECT_EQ(active(), W::frmRÄKNA);
    // A new drill overwrites the counts only when its first answer is marked.
    EXPECT_EQ(program.record().antalSvarat, 10);
    answer("1");
    EXPECT_EQ(program.record().antalSvarat, 1);
}

TEST_F(Session, TheDesktopClosingTheQuizWindowLosesTheDrillButNotTheCounts) {
    logIn("Ada");
    startDrill("Option2", "Option7", Level::svår, {{500, 20}, {30, 40}});
    answer("480");
    program.closedByDesktop(W::frmRÄKNA);
    EXPECT_TRUE(program.ended());
    EXPECT_EQ(program.record().antalRätt, 1);
    EXPECT_EQ(program.record().antalSvarat, 1);
    EXPECT_EQ(program.record().nivå, Level::svår);
}

// What each window says as it opens, in the words of its outer frame.
TEST_F(Session, WhatEachWindowSaysAsItOpens) {
    struct Case {
        W window;
        const char* words;
    };
    Program program(random, ","); // nothing open yet
    program.record() = {"Ada", Operation::delat, Level::medel, 7, 10};
    random.playPairs({{20, 40}}, 10, 100);
    const Case cases[] = {
        {W::frmLOGIN, "Inloggning"},
        {W::frmALTERNATIV, "Välj räknesätt och svårighetsnivå"},
        {W::frmTIPS, "Tips. Du räknar just nu delat och för att undvika problem har jag gjort så "
                     "att du skall svara med två decimaler."},
        {W::frmRÄKNA, "Räkna. 20 delat med 40"},
        {W::frmSUMMA, "Summering. Ada, 10 besvarade tal, 7 rätta svar, 70 procent"},
        {W::frmBETYG, "Betyg. Division på nivån Medel. Du är godkänd på detta räknesätt på denna "
                      "nivå, men du kan behöva att öva mera."},
        {W::frmFEL, "Fel. Det saknas någon uppgift, fyll i denna och försök sedan igen."},
        {W::frmFEL2, "Fel. Du har använt otillåtna tecken i ditt svar var god försök igen."},
        {W::frmINFO, "Information om programmet"},
    };
    for (const auto& c : cases) {
        const Reply said = program.open(c.window);
        ASSERT_FALSE(said.empty()) << nameOf(c.window);
        EXPECT_EQ(said.back(), (Spoken{c.window, Spoken::Kind::Opening, c.words}));
        EXPECT_EQ(program.openingWords(c.window), c.words);
    }
    EXPECT_TRUE(program.open(W::frmINFO).empty()) << "already open: it only comes forward";
}

// A press on a control: the window becomes active, and the focus goes to what takes it.
TEST_F(Session, APressActivatesItsWindowAndFocusesOnlyWhatTakesTheFocus) {
    logIn("Ada");
    startDrill("Option1", "Option5", Level::lätt, {{1, 1}});
    program.keyInAnswerBox({"", "a", false, false, false}); // the notice comes forward
    struct Case {
        const char* control;
        W active;
        const char* focus;
    };
    const Case cases[] = {
        {"lblTAL1", W::frmRÄKNA, "txtSvar"},   // activation puts the focus in the box
        {"cmbOK", W::frmRÄKNA, "cmbOK"},       // a button takes it
        {"lblSVARAT", W::frmRÄKNA, "cmbOK"},   // a label does not
        {"fraSCORE", W::frmRÄKNA, "cmbOK"},    // nor a frame
        {"", W::frmRÄKNA, "cmbOK"},            // nor the window itself
        {"cmbSUMMA", W::frmRÄKNA, "cmbOK"},    // nor a hidden button
        {"txtSvar", W::frmRÄKNA, "txtSvar"},   // a box does
    };
    for (const auto& c : cases) {
        program.pressed(W::frmRÄKNA, c.control);
        EXPECT_EQ(active(), c.active) << c.control;
        EXPECT_EQ(focus(c.active), c.focus) << c.control;
    }
    const int activations = program.activations();
    program.pressed(W::frmFEL2, "lblFEL");
    EXPECT_EQ(active(), W::frmFEL2);
    EXPECT_EQ(focus(W::frmFEL2), "cmbBACK");
    EXPECT_EQ(program.activations(), activations + 1);
}

// Tab goes round the active window's controls in their form's order; a group of option
// buttons is one stop.
TEST_F(Session, TabGoesRoundTheWindow) {
    logIn("Ada");
    const auto tab = [&](bool backwards = false) {
        program.tabbed(W::frmALTERNATIV, backwards);
        return focus(W::frmALTERNATIV);
    };
    EXPECT_EQ(focus(W::frmALTERNATIV), "cmbOK");
    EXPECT_EQ(tab(), "Option1");
    EXPECT_EQ(tab(), "Option5");
    EXPECT_EQ(tab(), "cmbOK");
    EXPECT_EQ(tab(true), "Option5");
    program.chose(W::frmALTERNATIV, "Option3");
    program.focusMoved(W::frmALTERNATIV, "Option3"); // the arrow keys chose it
    EXPECT_EQ(tab(), "Option5");
    EXPECT_EQ(tab(), "cmbOK");
    EXPECT_EQ(tab(), "Option3") << "the chosen option is its group's stop";

    startDrill("Option1", "Option5", Level::lätt, {{1, 1}});
    program.tabbed(W::frmRÄKNA, false);
    EXPECT_EQ(focus(W::frmRÄKNA), "cmbOK") << "round past the hidden \"Gå till summering\"";
    program.tabbed(W::frmRÄKNA, false);
    EXPECT_EQ(focus(W::frmRÄKNA), "txtSvar");
}

// Text that no answer holds is refused, whichever way it came: the box keeps what it
// held and the notice opens.
TEST_F(Session, TheAnswerBoxHoldsOnlyWhatTheProgramLetsIn) {
    logIn("Ada");
    startDrill("Option1", "Option5", Level::lätt, {{1, 1}});
    program.typed(W::frmRÄKNA, "txtSvar", "1,5");
    const int revision = program.state(W::frmRÄKNA).revision;
    program.typed(W::frmRÄKNA, "txtSvar", "1,5x");
    EXPECT_EQ(text(W::frmRÄKNA, "txtSvar"), "1,5");
    EXPECT_GT(program.state(W::frmRÄKNA).revision, revision) << "a face must put it back";
    EXPECT_EQ(open(), (Stack{W::frmRÄKNA, W::frmFEL2}));
    program.typed(W::frmLOGIN, "txtNAME", "x"); // a closed window is no one's to type in
    EXPECT_EQ(text(W::frmLOGIN, "txtNAME"), "");
}

// The shared pupil scenarios with no face at all: what a face would forward for each
// action, and the program's state read back for each expectation.
class NoFace {
public:
    NoFace() { take(program.start()); }

    void act(const test::Step& step) {
        said.clear();
        if (step.verb == "type") {
            // One key for each character (UTF-8 sequences kept whole).
            const std::string text = step.rest;
            for (std::size_t i = 0; i < text.size();) {
                std::size_t n = 1;
                while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
                    ++n;
                }
                key({"", text.substr(i, n), false, false, false});
                i += n;
            }
        } else if (step.verb == "key") {
            key(test::chordNamed(step.rest));
        } else if (step.verb == "compose") {
            if (const auto [window, control] = focused(); isBox(window, control)) {
                take(program.typed(window, control, std::string(program.textOf(window, control)) + step.rest));
            }
        } else if (step.verb == "click") {
            const W window = *windowNamed(step.words.at(0));
            const std::string& control = step.words.at(1);
            take(program.pressed(window, control));
            const FormControl* form = controlOf(window, control);
            if (form && program.takesFocus(window, control) && form->kind == ControlKind::button) {
                take(program.clicked(window, control));
            } else if (form && form->kind == ControlKind::option) {
                take(program.chose(window, control));
            }
        } else {
            FAIL() << "line " << step.line << ": no such action " << step.verb;
        }
    }

    void expect(const test::Step& step) {
        const auto& model = program.windows();
        if (step.verb == "windows") {
            std::vector<std::string> names;
            for (const W w : model.stack()) {
                names.emplace_back(nameOf(w));
            }
            EXPECT_EQ(names, step.words) << "line " << step.line;
        } else if (step.verb == "active") {
            EXPECT_EQ(model.active() ? std::string(nameOf(*model.active())) : "", step.rest)
                << "line " << step.line;
        } else if (step.verb == "focus") {
            EXPECT_EQ(focused().second, step.rest) << "line " << step.line;
        } else if (step.verb == "text") {
            const W window = *windowNamed(step.words.at(0));
            EXPECT_EQ(program.textOf(window, step.words.at(1)), step.after(2)) << "line " << step.line;
        } else if (step.verb == "said" || step.verb == "said~") {
            EXPECT_TRUE(test::saidAsExpected(step, said)) << "line " << step.line << ": " << said;
        } else {
            FAIL() << "line " << step.line << ": no such expectation " << step.verb;
        }
    }

private:
    std::pair<W, std::string> focused() const {
        const auto active = program.windows().active();
        return active ? std::pair{*active, program.state(*active).focus}
                      : std::pair{W::frmLOGIN, std::string()};
    }
    bool isBox(W window, const std::string& control) const {
        const FormControl* form = controlOf(window, control);
        return program.windows().active() && form && form->kind == ControlKind::box;
    }
    // A key goes where the focus is: the answer box asks the program, another box takes
    // what it types, and Enter presses a focused button.
    void key(const KeyChord& chord) {
        const auto [window, control] = focused();
        if (window == W::frmRÄKNA && control == "txtSvar") {
            const KeyReply reply = program.keyInAnswerBox(chord);
            take(reply.said);
            std::string text(program.textOf(window, control));
            if (reply.action == KeyAction::Insert) {
                take(program.typed(window, control, text + chord.text));
            } else if (reply.action == KeyAction::Erase && !text.empty()) {
                text.pop_back();
                take(program.typed(window, control, text));
            }
        } else if (isBox(window, control) && chord.named.empty() && !chord.ctrl && !chord.alt) {
            take(program.typed(window, control, std::string(program.textOf(window, control)) + chord.text));
        } else if (!isBox(window, control) && chord.named == "Enter" && !chord.ctrl && !chord.alt) {
            take(program.clicked(window, control));
        }
    }
    void take(const Reply& reply) {
        for (const Spoken& s : reply) {
            said += (said.empty() ? "" : " ") + s.words;
        }
    }

    test::ScriptedRandom random{{0.3f, 0.6f}};
    Program program{random, ","};
    std::string said;
};

TEST(PupilScenarios, PlayedWithNoFace) {
    test::playScenarios<NoFace>();
}

} // namespace
