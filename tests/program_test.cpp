// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program without a face: sessions driven through the calls a face makes,
// read back as the state a face draws.
#include "core/forms.hpp"
#include "core/program.hpp"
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
        program.typed(W::login, "txtNAME", name);
        program.clicked(W::login, "cmbLOGIN");
    }
    // A drill on the choice window's options, whose questions are `pairs`.
    void startDrill(const char* operation, const char* level, Level range,
                    const std::vector<std::pair<int, int>>& pairs) {
        const auto r = rangeFor(range);
        random.playPairs(pairs, r.lowest, r.end);
        program.chose(W::choice, operation);
        program.chose(W::choice, level);
        program.clicked(W::choice, "cmbOK");
    }
    // Types `typed` into the answer box and presses Enter; what Enter made the program say.
    Reply answer(const char* typed) {
        program.typed(W::quiz, "txtSvar", typed);
        return program.keyInAnswerBox({"Enter", "", false, false, false}).said;
    }

    ScriptedRandom random{{0.5f}};
    Program program{random, ","};
};

// Every row of the navigation table: the window, what the pupil does, and the open
// windows (bottom to top) and the active one after it.
TEST_F(Session, TheNavigationTableRowByRow) {
    EXPECT_EQ(open(), Stack{W::login});
    EXPECT_EQ(focus(W::login), "txtNAME");

    program.clicked(W::login, "cmbLOGIN"); // an empty name
    EXPECT_EQ(open(), (Stack{W::login, W::missing}));
    program.clicked(W::missing, "cmbBACK");
    EXPECT_EQ(open(), Stack{W::login});
    EXPECT_EQ(active(), W::login);

    program.clicked(W::login, "cmbINFO");
    EXPECT_EQ(open(), (Stack{W::login, W::about}));
    program.clicked(W::about, "cmbSTÄNG");
    EXPECT_EQ(active(), W::login);

    logIn("Ada");
    EXPECT_EQ(open(), Stack{W::choice});
    EXPECT_EQ(program.record().name, "Ada");
    EXPECT_EQ(text(W::choice, "lblNAME"), "Ada");

    program.clicked(W::choice, "cmbOK"); // nothing chosen
    EXPECT_EQ(open(), (Stack{W::choice, W::missing}));
    program.clicked(W::missing, "cmbBACK");

    startDrill("Option4", "Option5", Level::easy, {{1, 8}, {9, 6}});
    // Loading a division drill opens the tip first; the quiz window is in front.
    EXPECT_EQ(open(), (Stack{W::tip, W::quiz}));
    EXPECT_EQ(active(), W::quiz);
    EXPECT_EQ(focus(W::quiz), "txtSvar");
    EXPECT_EQ(text(W::quiz, "lblTECKEN"), "/");

    answer(""); // "Nästa" or Enter with an empty answer
    EXPECT_EQ(open(), (Stack{W::tip, W::quiz, W::missing}));
    program.clicked(W::missing, "cmbBACK");
    program.keyInAnswerBox({"", "a", false, false, false}); // a forbidden character
    EXPECT_EQ(open(), (Stack{W::tip, W::quiz, W::forbidden}));
    program.clicked(W::forbidden, "cmbBACK");
    EXPECT_EQ(active(), W::quiz);

    for (int i = 0; i < 10; ++i) {
        answer("0,13");
    }
    EXPECT_TRUE(shown(W::quiz, "cmbSUMMA"));
    EXPECT_EQ(focus(W::quiz), "cmbSUMMA");
    program.clicked(W::quiz, "cmbSUMMA"); // the tip stays
    EXPECT_EQ(open(), (Stack{W::tip, W::summary}));

    program.clicked(W::summary, "cmbBETYG");
    EXPECT_EQ(open(), (Stack{W::tip, W::summary, W::grade}));
    program.clicked(W::grade, "Command1");
    EXPECT_EQ(active(), W::summary);
    program.clicked(W::tip, "Command1");
    EXPECT_EQ(open(), Stack{W::summary});

    program.clicked(W::summary, "cmbBACK"); // "Starta om"
    EXPECT_EQ(open(), Stack{W::login});
    EXPECT_EQ(text(W::login, "txtNAME"), "") << "afresh, though namn is kept";
    EXPECT_EQ(program.record().name, "Ada");

    program.clicked(W::login, "cmbSTÄNG");
    EXPECT_TRUE(program.ended());
}

TEST_F(Session, FromLoginToGrade) {
    logIn("Bo");
    startDrill("Option3", "Option6", Level::medium,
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
    EXPECT_EQ(text(W::quiz, "lblSVARAT"), "10");
    EXPECT_EQ(text(W::quiz, "lblRÄTT"), "9");
    program.clicked(W::quiz, "cmbSUMMA");
    EXPECT_EQ(text(W::summary, "lblNAME"), "Bo");
    EXPECT_EQ(text(W::summary, "lblSVARAT"), "10");
    EXPECT_EQ(text(W::summary, "lblRÄTT"), "9");
    EXPECT_EQ(text(W::summary, "lblPROC"), "90");
    EXPECT_TRUE(shown(W::summary, "cmbBETYG"));
    program.clicked(W::summary, "cmbBETYG");
    EXPECT_EQ(text(W::grade, "lblSÄTT"), "*");
    EXPECT_EQ(text(W::grade, "lblNIVÅ"), "Medel");
    EXPECT_TRUE(shown(W::grade, "lblBETYG3"));
    EXPECT_FALSE(shown(W::grade, "lblBETYG2"));
    program.clicked(W::grade, "Command1");
    program.clicked(W::summary, "cmbSTÄNG");
    EXPECT_TRUE(program.ended());
}

TEST_F(Session, AMissingChoiceKeepsTheWindowAndStoresWhatWasChosenFirst) {
    logIn("Ada");
    program.chose(W::choice, "Option2");
    program.chose(W::choice, "Option3"); // one of a frame's options at a time
    program.clicked(W::choice, "cmbOK");
    EXPECT_EQ(open(), (Stack{W::choice, W::missing}));
    EXPECT_EQ(program.record().operation, Operation::times) << "stored before the level";
    EXPECT_FALSE(program.record().level);
    const auto& controls = program.state(W::choice).controls;
    EXPECT_FALSE(controls.at("Option2").checked.value_or(false));
    EXPECT_TRUE(controls.at("Option3").checked.value_or(false));
}

TEST_F(Session, WindowsLeftOpenKeepTheProgramRunning) {
    program.clicked(W::login, "cmbINFO");
    program.clicked(W::login, "cmbINFO"); // twice: still one about window
    EXPECT_EQ(open(), (Stack{W::login, W::about}));
    program.clicked(W::login, "cmbSTÄNG");
    EXPECT_FALSE(program.ended());
    program.closedByDesktop(W::about);
    EXPECT_TRUE(program.ended());
}

TEST_F(Session, ComingBackToAWindowMakesItActiveAndPutsTheFocusBack) {
    program.clicked(W::login, "cmbINFO");
    EXPECT_EQ(active(), W::about);
    program.cameBackTo(W::login);
    EXPECT_EQ(active(), W::login);
    EXPECT_EQ(open(), (Stack{W::about, W::login}));
    EXPECT_EQ(focus(W::login), "txtNAME");
}

TEST_F(Session, TheScreenReaderHearsTheQuestionTheMarkAndTheEnd) {
    logIn("Ada");
    startDrill("Option1", "Option5", Level::easy,
               {{3, 4}, {2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    const auto said = [&](const char* control) {
        for (const Said& s : program.said(W::quiz)) {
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
    EXPECT_EQ(news, (Reply{{W::quiz, Spoken::Kind::News, "Fel, rätt svar 7. 2 plus 2"}}));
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
    startDrill("Option1", "Option5", Level::easy, {{1, 1}});
    for (int i = 0; i < 10; ++i) {
        answer("2");
    }
    EXPECT_EQ(text(W::quiz, "lblSVARAT"), "10");
    answer("2"); // Enter, were the box still enabled
    program.clicked(W::quiz, "cmbOK");
    EXPECT_EQ(text(W::quiz, "lblSVARAT"), "10");
    EXPECT_EQ(program.record().answeredCount, 10);
    EXPECT_EQ(open(), Stack{W::quiz});
    EXPECT_FALSE(program.state(W::quiz).controls.at("txtSvar").enabled.value_or(true));
}

TEST_F(Session, ASecondDivisionDrillBringsTheOpenTipToTheFront) {
    logIn("Ada");
    startDrill("Option4", "Option5", Level::easy, {{1, 1}});
    for (int i = 0; i < 10; ++i) {
        answer("1");
    }
    program.clicked(W::quiz, "cmbSUMMA");
    program.clicked(W::summary, "cmbBACK");
    EXPECT_EQ(open(), (Stack{W::tip, W::login}));
    logIn("Bo");
    startDrill("Option4", "Option6", Level::medium, {{10, 10}});
    // One tip, brought up as the quiz loads, with the quiz window in front of it.
    EXPECT_EQ(open(), (Stack{W::tip, W::quiz}));
    EXPECT_EQ(active(), W::quiz);
    // A new drill overwrites the counts only when its first answer is marked.
    EXPECT_EQ(program.record().answeredCount, 10);
    answer("1");
    EXPECT_EQ(program.record().answeredCount, 1);
}

TEST_F(Session, TheDesktopClosingTheQuizWindowLosesTheDrillButNotTheCounts) {
    logIn("Ada");
    startDrill("Option2", "Option7", Level::hard, {{500, 20}, {30, 40}});
    answer("480");
    program.closedByDesktop(W::quiz);
    EXPECT_TRUE(program.ended());
    EXPECT_EQ(program.record().correctCount, 1);
    EXPECT_EQ(program.record().answeredCount, 1);
    EXPECT_EQ(program.record().level, Level::hard);
}

// What each window says as it opens, in the words of its outer frame.
TEST_F(Session, WhatEachWindowSaysAsItOpens) {
    struct Case {
        W window;
        const char* words;
    };
    Program program(random, ","); // nothing open yet
    program.record() = {"Ada", Operation::dividedBy, Level::medium, 7, 10};
    random.playPairs({{20, 40}}, 10, 100);
    const Case cases[] = {
        {W::login, "Inloggning"},
        {W::choice, "Välj räknesätt och svårighetsnivå"},
        {W::tip, "Tips. Du räknar just nu delat och för att undvika problem har jag gjort så "
                 "att du skall svara med två decimaler."},
        {W::quiz, "Räkna. 20 delat med 40"},
        {W::summary, "Summering. Ada, 10 besvarade tal, 7 rätta svar, 70 procent"},
        {W::grade, "Betyg. Division på nivån Medel. Du är godkänd på detta räknesätt på denna "
                   "nivå, men du kan behöva att öva mera."},
        {W::missing, "Fel. Det saknas någon uppgift, fyll i denna och försök sedan igen."},
        {W::forbidden, "Fel. Du har använt otillåtna tecken i ditt svar var god försök igen."},
        {W::about, "Information om programmet"},
    };
    for (const auto& c : cases) {
        const Reply said = program.open(c.window);
        ASSERT_FALSE(said.empty()) << nameOf(c.window);
        EXPECT_EQ(said.back(), (Spoken{c.window, Spoken::Kind::Opening, c.words}));
        EXPECT_EQ(program.openingWords(c.window), c.words);
    }
    EXPECT_TRUE(program.open(W::about).empty()) << "already open: it only comes forward";
}

// A press on a control: the window becomes active, and the focus goes to what takes it.
TEST_F(Session, APressActivatesItsWindowAndFocusesOnlyWhatTakesTheFocus) {
    logIn("Ada");
    startDrill("Option1", "Option5", Level::easy, {{1, 1}});
    program.keyInAnswerBox({"", "a", false, false, false}); // the notice comes forward
    struct Case {
        const char* control;
        W active;
        const char* focus;
    };
    const Case cases[] = {
        {"lblTAL1", W::quiz, "txtSvar"}, // activation puts the focus in the box
        {"cmbOK", W::quiz, "cmbOK"},     // a button takes it
        {"lblSVARAT", W::quiz, "cmbOK"}, // a label does not
        {"fraSCORE", W::quiz, "cmbOK"},  // nor a frame
        {"", W::quiz, "cmbOK"},          // nor the window itself
        {"cmbSUMMA", W::quiz, "cmbOK"},  // nor a hidden button
        {"txtSvar", W::quiz, "txtSvar"}, // a box does
    };
    for (const auto& c : cases) {
        program.pressed(W::quiz, c.control);
        EXPECT_EQ(active(), c.active) << c.control;
        EXPECT_EQ(focus(c.active), c.focus) << c.control;
    }
    const int activations = program.activations();
    program.pressed(W::forbidden, "lblFEL");
    EXPECT_EQ(active(), W::forbidden);
    EXPECT_EQ(focus(W::forbidden), "cmbBACK");
    EXPECT_EQ(program.activations(), activations + 1);
}

// Tab goes round the active window's controls in their form's order; a group of option
// buttons is one stop.
TEST_F(Session, TabGoesRoundTheWindow) {
    logIn("Ada");
    const auto tab = [&](bool backwards = false) {
        program.tabbed(W::choice, backwards);
        return focus(W::choice);
    };
    EXPECT_EQ(focus(W::choice), "cmbOK");
    EXPECT_EQ(tab(), "Option1");
    EXPECT_EQ(tab(), "Option5");
    EXPECT_EQ(tab(), "cmbOK");
    EXPECT_EQ(tab(true), "Option5");
    program.chose(W::choice, "Option3");
    program.focusMoved(W::choice, "Option3"); // the arrow keys chose it
    EXPECT_EQ(tab(), "Option5");
    EXPECT_EQ(tab(), "cmbOK");
    EXPECT_EQ(tab(), "Option3") << "the chosen option is its group's stop";

    startDrill("Option1", "Option5", Level::easy, {{1, 1}});
    program.tabbed(W::quiz, false);
    EXPECT_EQ(focus(W::quiz), "cmbOK") << "round past the hidden \"Gå till summering\"";
    program.tabbed(W::quiz, false);
    EXPECT_EQ(focus(W::quiz), "txtSvar");
}

// Text that no answer holds is refused, whichever way it came: the box keeps what it
// held and the notice opens.
TEST_F(Session, TheAnswerBoxHoldsOnlyWhatTheProgramLetsIn) {
    logIn("Ada");
    startDrill("Option1", "Option5", Level::easy, {{1, 1}});
    program.typed(W::quiz, "txtSvar", "1,5");
    const int revision = program.state(W::quiz).revision;
    program.typed(W::quiz, "txtSvar", "1,5x");
    EXPECT_EQ(text(W::quiz, "txtSvar"), "1,5");
    EXPECT_GT(program.state(W::quiz).revision, revision) << "a face must put it back";
    EXPECT_EQ(open(), (Stack{W::quiz, W::forbidden}));
    program.typed(W::login, "txtNAME", "x"); // a closed window is no one's to type in
    EXPECT_EQ(text(W::login, "txtNAME"), "");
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
                while (i + n < text.size() &&
                       (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
                    ++n;
                }
                key({"", text.substr(i, n), false, false, false});
                i += n;
            }
        } else if (step.verb == "key") {
            key(test::chordNamed(step.rest));
        } else if (step.verb == "compose") {
            if (const auto [window, control] = focused(); isBox(window, control)) {
                take(program.typed(window, control,
                                   std::string(program.textOf(window, control)) + step.rest));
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
            EXPECT_EQ(program.textOf(window, step.words.at(1)), step.after(2))
                << "line " << step.line;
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
                      : std::pair{W::login, std::string()};
    }
    bool isBox(W window, const std::string& control) const {
        const FormControl* form = controlOf(window, control);
        return program.windows().active() && form && form->kind == ControlKind::box;
    }
    // A key goes where the focus is: the answer box asks the program, another box takes
    // what it types, and Enter presses a focused button.
    void key(const KeyChord& chord) {
        const auto [window, control] = focused();
        if (window == W::quiz && control == "txtSvar") {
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
            take(program.typed(window, control,
                               std::string(program.textOf(window, control)) + chord.text));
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
