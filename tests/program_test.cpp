// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program without a face: sessions driven through the calls a face makes,
// read back as the state a face draws.
#include "core/drill_link.hpp"
#include "core/drill_words.hpp"
#include "core/focus_order.hpp"
#include "core/forms.hpp"
#include "core/hand_in.hpp"
#include "core/program.hpp"
#include "core/speech.hpp"
#include "tests/support/scenarios.hpp"
#include "tests/support/scripted_random.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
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
    // Types `typed` into the answer box and presses Enter; what Enter had the face do.
    Effects answer(const char* typed) {
        program.typed(W::quiz, "txtSvar", typed);
        return program.key(W::quiz, "txtSvar", test::chordNamed("Enter")).effects;
    }
    KeyReply key(W window, const char* control, const char* chord) {
        return program.key(window, control, test::chordNamed(chord));
    }

    ScriptedRandom random{{0.5f}};
    Program program{random, ","};
};

// Every row of the navigation table: the window, what the pupil does, and the open
// windows (bottom to top) and the active one after it.
TEST_F(Session, TheNavigationTableRowByRow) {
    EXPECT_EQ(open(), Stack{W::login});
    EXPECT_EQ(program.windowsToFit().width, largestForm().width); // the pupil's windows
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
    key(W::quiz, "txtSvar", "a"); // a forbidden character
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
    EXPECT_EQ(text(W::login, "txtNAME"), "") << "afresh, though the name is kept";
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
    key(W::login, "txtNAME", "Shift"); // a key in it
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
    const Effects news = answer("8");
    EXPECT_EQ(said("txtSvar").description, "Fel, rätt svar 7. 2 plus 2");
    EXPECT_EQ(news, (Effects{{Effect::Kind::Focus, W::quiz, "txtSvar"},
                             {Effect::Kind::Say, W::quiz, "", Channel::News,
                              "Fel, rätt svar 7. 2 plus 2"}}));
    answer(""); // the mark is hidden: nothing stale is left to hear
    EXPECT_EQ(said("txtSvar").description, "");
    EXPECT_EQ(said("Frame2").description, "");
    for (int i = 0; i < 9; ++i) {
        answer(i == 0 ? "4" : "2");
    }
    EXPECT_EQ(said("cmbSUMMA").name, "Rätt. Övningen är klar. Gå till summeringen");
}

// The tip opens behind the quiz window and never gets the focus: its words are heard with
// the answer box until the pupil does something, however late a reader comes to the box.
TEST_F(Session, WhatAWindowBehindSaysIsHeardWithTheFocusUntilThePupilActs) {
    logIn("Ada");
    startDrill("Option4", "Option5", Level::easy, {{1, 4}, {1, 1}});
    const std::string tip = "Tips. " + messageInWords(program.textOf(W::tip, "lblTIPS"));
    EXPECT_EQ(program.heardWithFocus(W::quiz), tip);
    EXPECT_EQ(program.heardWithFocus(W::tip), "");
    const int revision = program.state(W::quiz).revision;
    program.typed(W::quiz, "txtSvar", "0");
    EXPECT_EQ(program.heardWithFocus(W::quiz), "");
    EXPECT_GT(program.state(W::quiz).revision, revision) << "a face draws it away";
}

// Only what a pupil could reach is acted on, whoever asks: a button still hidden, a box
// or option disabled, a control of another kind or of a closed window.
TEST_F(Session, NothingAPupilCouldNotReachIsActedOn) {
    logIn("Ada");
    startDrill("Option1", "Option5", Level::easy, {{1, 1}});
    const int revision = program.revision();
    EXPECT_EQ(program.clicked(W::quiz, "cmbSUMMA"), Effects{}) << "hidden mid-drill";
    EXPECT_EQ(program.clicked(W::quiz, "txtSvar"), Effects{}) << "no button";
    EXPECT_EQ(program.chose(W::quiz, "cmbOK"), Effects{}) << "no option";
    EXPECT_EQ(program.clicked(W::login, "cmbLOGIN"), Effects{}) << "a closed window";
    EXPECT_EQ(program.revision(), revision);
    EXPECT_EQ(open(), Stack{W::quiz});
    for (int i = 0; i < 10; ++i) {
        answer("2");
    }
    EXPECT_EQ(program.typed(W::quiz, "txtSvar", "7"), Effects{}) << "disabled after the drill";
    EXPECT_EQ(program.clicked(W::quiz, "cmbOK"), Effects{}) << "disabled after the drill";
    EXPECT_NE(program.clicked(W::quiz, "cmbSUMMA"), Effects{}) << "shown now";
    EXPECT_EQ(open(), Stack{W::summary});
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
    EXPECT_FALSE(program.state(W::quiz).controls.at("cmbOK").enabled.value_or(true));
    EXPECT_TRUE(shown(W::quiz, "cmbSUMMA"));
    // The last answer and its mark stay on show.
    EXPECT_EQ(text(W::quiz, "txtSvar"), "2");
    EXPECT_TRUE(shown(W::quiz, "lblR"));
}

// The expected answer is written with the regional separator.
TEST(QuizWindow, WritesTheExpectedAnswerWithTheRegionalSeparator) {
    ScriptedRandom random;
    const auto range = rangeFor(Level::easy);
    random.playPairs({{1, 3}}, range.lowest, range.end);
    Program program(random, ".");
    program.start();
    program.typed(W::login, "txtNAME", "Ada");
    program.clicked(W::login, "cmbLOGIN");
    program.chose(W::choice, "Option4");
    program.chose(W::choice, "Option5");
    program.clicked(W::choice, "cmbOK");
    program.typed(W::quiz, "txtSvar", "0,3");
    program.clicked(W::quiz, "cmbOK");
    EXPECT_EQ(program.textOf(W::quiz, "lblFEL"), "0.33");
    EXPECT_EQ(program.textOf(W::quiz, "txtSvar"), "") << "the next question asks in an empty box";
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

// What each window says as it opens, in the words of its outer frame, said as the focus
// enters it; a window that opens behind the active one says it too, on a channel of its
// own.
TEST_F(Session, WhatEachWindowSaysAsItOpens) {
    const auto opening = [](const Effects& effects) {
        std::vector<std::pair<W, std::string>> said;
        for (const Effect& e : effects) {
            if (e.kind == Effect::Kind::Say) {
                said.emplace_back(e.window,
                                  (e.channel == Channel::Behind ? "behind: " : "") + e.words);
            }
        }
        return said;
    };
    using Heard = std::vector<std::pair<W, std::string>>;
    Program fresh(random, ",");
    EXPECT_EQ(opening(fresh.start()), (Heard{{W::login, "Inloggning"}}));
    EXPECT_EQ(opening(program.clicked(W::login, "cmbINFO")),
              (Heard{{W::about, "Information om programmet"}}));
    EXPECT_TRUE(opening(program.clicked(W::login, "cmbINFO")).empty())
        << "already open: it only comes forward";
    program.clicked(W::about, "cmbSTÄNG");
    EXPECT_EQ(opening(program.clicked(W::login, "cmbLOGIN")),
              (Heard{{W::missing, "Fel. Det saknas någon uppgift, fyll i denna och försök sedan "
                                  "igen."}}));
    program.clicked(W::missing, "cmbBACK");
    program.typed(W::login, "txtNAME", "Ada");
    EXPECT_EQ(opening(program.clicked(W::login, "cmbLOGIN")),
              (Heard{{W::choice, "Välj räknesätt och svårighetsnivå"}}));
    const auto r = rangeFor(Level::medium);
    random.playPairs({{20, 40}}, r.lowest, r.end);
    program.chose(W::choice, "Option4");
    program.chose(W::choice, "Option6");
    EXPECT_EQ(opening(program.clicked(W::choice, "cmbOK")),
              (Heard{{W::tip, "behind: Tips. Du räknar just nu delat och för att undvika problem "
                              "har jag gjort så att du skall svara med två decimaler."},
                     {W::quiz, "Räkna. 20 delat med 40"}}));
    EXPECT_EQ(opening(key(W::quiz, "txtSvar", "x").effects),
              (Heard{{W::forbidden,
                      "Fel. Du har använt otillåtna tecken i ditt svar var god försök igen."}}));
    program.clicked(W::forbidden, "cmbBACK");
    for (int i = 0; i < 10; ++i) {
        answer(i < 7 ? "0,5" : "1");
    }
    EXPECT_EQ(opening(program.clicked(W::quiz, "cmbSUMMA")),
              (Heard{{W::summary, "Summering. Ada, 10 besvarade tal, 7 rätta svar, 70 procent"}}));
    EXPECT_EQ(opening(program.clicked(W::summary, "cmbBETYG")),
              (Heard{{W::grade, "Betyg. Division på nivån Medel. Du är godkänd på detta "
                                "räknesätt på denna nivå, men du kan behöva att öva mera."}}));
}

// A press on a control: the window becomes active, and the focus goes to what takes it.
TEST_F(Session, APressActivatesItsWindowAndFocusesOnlyWhatTakesTheFocus) {
    logIn("Ada");
    startDrill("Option1", "Option5", Level::easy, {{1, 1}});
    key(W::quiz, "txtSvar", "a"); // the notice comes forward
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
    EXPECT_EQ(program.pressed(W::forbidden, "lblFEL"),
              (Effects{{Effect::Kind::Activate, W::forbidden, "cmbBACK"},
                       {Effect::Kind::Say, W::forbidden, "", Channel::Opening,
                        "Fel. Du har använt otillåtna tecken i ditt svar var god försök igen."}}));
    EXPECT_EQ(active(), W::forbidden);
    EXPECT_EQ(focus(W::forbidden), "cmbBACK");
    EXPECT_TRUE(program.pressed(W::forbidden, "lblFEL").empty()) << "already active";
}

// Tab goes round the active window's controls in their form's order; a group of option
// buttons is one stop, and the arrow keys move within it, choosing as they go.
TEST_F(Session, TabGoesRoundTheWindowAndArrowsWithinAGroup) {
    logIn("Ada");
    const auto press = [&](const char* chord) {
        const W window = *active();
        const KeyReply reply = key(window, focus(window).c_str(), chord);
        EXPECT_EQ(reply.outcome, KeyOutcome::Handled) << chord;
        return focus(window);
    };
    const auto checked = [&](const char* option) {
        const Control* c = nullptr;
        const auto& controls = program.state(W::choice).controls;
        if (const auto it = controls.find(option); it != controls.end()) {
            c = &it->second;
        }
        return c && c->checked.value_or(false);
    };
    EXPECT_EQ(focus(W::choice), "cmbOK");
    EXPECT_EQ(press("Tab"), "Option1");
    EXPECT_EQ(press("Tab"), "Option5");
    EXPECT_EQ(press("Tab"), "cmbOK");
    EXPECT_EQ(press("Shift+Tab"), "Option5");
    EXPECT_EQ(press("Shift+Tab"), "Option1");
    EXPECT_FALSE(checked("Option1")) << "Tab only visits";
    EXPECT_EQ(press("ArrowDown"), "Option2");
    EXPECT_TRUE(checked("Option2"));
    EXPECT_EQ(press("ArrowUp"), "Option1");
    EXPECT_EQ(press("ArrowLeft"), "Option4") << "round the group";
    EXPECT_TRUE(checked("Option4"));
    EXPECT_FALSE(checked("Option1"));
    EXPECT_EQ(press("ArrowRight"), "Option1");
    EXPECT_EQ(press("ArrowRight"), "Option2");
    EXPECT_FALSE(checked("Option5")) << "the other group is left alone";
    EXPECT_EQ(press("Tab"), "Option5");
    EXPECT_EQ(press(" "), "Option5");
    EXPECT_TRUE(checked("Option5")) << "Space chooses";
    EXPECT_EQ(press("Tab"), "cmbOK");
    EXPECT_EQ(press("Tab"), "Option2") << "the chosen option is its group's stop";

    startDrill("Option1", "Option5", Level::easy, {{1, 1}});
    EXPECT_EQ(press("Tab"), "cmbOK") << "round past the hidden \"Gå till summering\"";
    EXPECT_EQ(press("Tab"), "txtSvar");
}

// Every key goes to the program: what it does, and what is left to the toolkit.
TEST_F(Session, WhatEachKeyDoes) {
    struct Case {
        W window;
        const char* control;
        const char* chord;
        KeyOutcome outcome;
    };
    const Case cases[] = {
        {W::login, "txtNAME", "a", KeyOutcome::Toolkit},     // a name takes any letter
        {W::login, "txtNAME", "Enter", KeyOutcome::Toolkit}, // and Enter does nothing
        {W::login, "txtNAME", "Backspace", KeyOutcome::Toolkit},
        {W::login, "txtNAME", "Ctrl+Tab", KeyOutcome::Toolkit}, // the desktop's
        {W::login, "txtNAME", "Tab", KeyOutcome::Handled},
        {W::login, "cmbINFO", "Escape", KeyOutcome::Toolkit},
        {W::login, "cmbINFO", "Ctrl+Enter", KeyOutcome::Toolkit},
        {W::login, "", "Tab", KeyOutcome::Handled}, // the window itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(key(c.window, c.control, c.chord).outcome, c.outcome)
            << c.control << " " << c.chord;
    }
    EXPECT_EQ(open(), Stack{W::login});

    // A held key's repeats press nothing: one about window, and no second press on its
    // button.
    KeyChord held = test::chordNamed("Enter");
    held.repeat = true;
    EXPECT_EQ(program.key(W::login, "cmbINFO", held).outcome, KeyOutcome::Handled);
    EXPECT_EQ(open(), Stack{W::login});
    EXPECT_EQ(key(W::login, "cmbINFO", "Enter").outcome, KeyOutcome::Handled);
    EXPECT_EQ(open(), (Stack{W::login, W::about}));
    EXPECT_EQ(program.key(W::about, "cmbSTÄNG", held).outcome, KeyOutcome::Handled);
    EXPECT_EQ(open(), (Stack{W::login, W::about}));
    EXPECT_EQ(key(W::about, "cmbSTÄNG", " ").outcome, KeyOutcome::Handled); // Space presses too
    EXPECT_EQ(open(), Stack{W::login});

    logIn("Ada");
    startDrill("Option1", "Option5", Level::easy, {{1, 1}});
    program.typed(W::quiz, "txtSvar", "2");
    EXPECT_EQ(program.key(W::quiz, "txtSvar", held).outcome, KeyOutcome::Handled);
    EXPECT_EQ(text(W::quiz, "lblSVARAT"), "0") << "a held Enter marks nothing";
    EXPECT_EQ(key(W::quiz, "txtSvar", "Enter").outcome, KeyOutcome::Handled);
    EXPECT_EQ(text(W::quiz, "lblSVARAT"), "1");
    EXPECT_EQ(key(W::quiz, "txtSvar", "5").outcome, KeyOutcome::Toolkit);
    EXPECT_EQ(key(W::quiz, "txtSvar", "Backspace").outcome, KeyOutcome::Erase);
    EXPECT_EQ(key(W::quiz, "txtSvar", "ArrowLeft").outcome, KeyOutcome::Toolkit);
    EXPECT_EQ(key(W::quiz, "txtSvar", "Ctrl+V").outcome, KeyOutcome::Handled);
    EXPECT_EQ(open(), (Stack{W::quiz, W::forbidden}));
}

// A box holds no more than its form allows, whichever way the text came.
TEST_F(Session, TheNameBoxHoldsEightCharacters) {
    program.typed(W::login, "txtNAME", "Åsa-Märta Öst");
    EXPECT_EQ(text(W::login, "txtNAME"), "Åsa-Märt");
    program.clicked(W::login, "cmbLOGIN");
    EXPECT_EQ(program.record().name, "Åsa-Märt");
}

// What a window is called: its title, and its name as it is heard.
TEST_F(Session, TitlesAndSpokenTitles) {
    EXPECT_EQ(program.title(W::login), "Talsmedja - Login");
    EXPECT_EQ(program.spokenTitle(W::login), "Talsmedja, Login");
    EXPECT_EQ(program.title(W::about), "Talsmedja");
    EXPECT_EQ(program.spokenTitle(W::about), "Talsmedja");
}

// Text that no answer holds is refused, whichever way it came: the box keeps what it
// held and the notice opens.
TEST_F(Session, TheAnswerBoxHoldsOnlyWhatTheProgramLetsIn) {
    logIn("Ada");
    startDrill("Option1", "Option5", Level::easy, {{1, 1}});
    // Into the empty box of the first question: the box's text, empty, is there for a
    // face to put back.
    program.typed(W::quiz, "txtSvar", "3 a");
    const auto& box = program.state(W::quiz).controls.at("txtSvar");
    EXPECT_EQ(box.text, std::optional<std::string>(""));
    program.clicked(W::forbidden, "cmbBACK");
    program.typed(W::quiz, "txtSvar", "1,5");
    const int revision = program.state(W::quiz).revision;
    program.typed(W::quiz, "txtSvar", "1,5x");
    EXPECT_EQ(text(W::quiz, "txtSvar"), "1,5");
    EXPECT_GT(program.state(W::quiz).revision, revision) << "a face must put it back";
    EXPECT_EQ(open(), (Stack{W::quiz, W::forbidden}));
    program.typed(W::login, "txtNAME", "x"); // a closed window is no one's to type in
    EXPECT_EQ(text(W::login, "txtNAME"), "");
}

// A teacher's drill from its link: the choice window shows it, the quiz draws from its
// tables, missed questions come back in another order until right and are not counted
// again, and the summary and the grade name it.
TEST(TeacherDrillSession, ATableDrillWithMissedQuestionsComingBack) {
    TeacherDrill drill;
    drill.operations = {Operation::times};
    drill.numbers = TeacherDrill::Numbers::tables;
    drill.tables = {2, 5, 10};
    drill.questions = 6;
    drill.repeatMissed = true;
    drill.title = "Tabell 7, vecka 12";
    ClockRandom random(7);
    Program program(random, ",");
    program.start(drillLink(drill, "https://skola.example/talsmedja/"));
    ASSERT_EQ(program.windows().stack(), (Stack{W::login}));
    program.typed(W::login, "txtNAME", "Ada");
    const Effects opened = program.clicked(W::login, "cmbLOGIN");
    EXPECT_EQ(program.windows().stack(), (Stack{W::choice}));
    // The teacher's title set apart from the program's words, in what shows and is said.
    EXPECT_EQ(program.textOf(W::choice, "lblÖVNING"),
              "\u2068Tabell 7, vecka 12\u2069\n\nMultiplikation, tabellerna 2, 5 och 10, 6 tal, "
              "missade tal kommer tillbaka.");
    EXPECT_FALSE(program.takesFocus(W::choice, "Option1")) << "the teacher has chosen";
    const std::string heard = test::joinSaid("", opened);
    EXPECT_EQ(heard, "Lärarens övning: Tabell 7, vecka 12. Multiplikation, "
                     "tabellerna 2, 5 och 10, 6 tal, missade tal kommer tillbaka");
    program.clicked(W::choice, "cmbOK");
    ASSERT_EQ(program.windows().stack(), (Stack{W::quiz}));

    const auto shown = [&](const char* control) {
        return std::string(program.textOf(W::quiz, control));
    };
    std::vector<std::string> missed;
    std::vector<std::string> cameBack;
    int asked = 0;
    while (program.takesFocus(W::quiz, "txtSvar") && asked < 40) {
        const int a = std::stoi(shown("lblTAL1"));
        const int b = std::stoi(shown("lblTAL2"));
        EXPECT_EQ(shown("lblTECKEN"), "*");
        EXPECT_TRUE(a >= 1 && a <= 10 && (b == 2 || b == 5 || b == 10)) << a << " * " << b;
        const std::string question = shown("lblTAL1") + "*" + shown("lblTAL2");
        const bool first = asked < 6;
        EXPECT_EQ(program.shows(W::quiz, "lblIGEN"), !first) << "told while they come back";
        if (!first) {
            cameBack.push_back(question);
        }
        // Wrong the first time round for the first two, and once again for the first that
        // comes back.
        const bool wrong = (first && asked < 2) || (!first && cameBack.size() == 1);
        if (first && wrong) {
            missed.push_back(question);
        }
        program.typed(W::quiz, "txtSvar", std::to_string(a * b + (wrong ? 1 : 0)));
        const std::string news =
            test::joinSaid("", program.key(W::quiz, "txtSvar", test::chordNamed("Enter")).effects);
        ++asked;
        // The first that comes back is heard with the news that the missed ones come now.
        EXPECT_EQ(news.find("Nu kommer missade tal. ") != std::string::npos, asked == 6) << news;
        if (asked <= 6) {
            EXPECT_EQ(shown("lblSVARAT"), std::to_string(asked));
        } else {
            EXPECT_EQ(shown("lblSVARAT"), "6") << "what comes back is not counted again";
            EXPECT_EQ(shown("lblRÄTT"), "4");
        }
    }
    // Six, then the two missed (one of them twice, as it was missed again).
    EXPECT_EQ(asked, 9);
    ASSERT_EQ(cameBack.size(), 3u);
    EXPECT_TRUE(std::is_permutation(cameBack.begin(), cameBack.begin() + 2, missed.begin()));
    EXPECT_EQ(cameBack[2], cameBack[0]);
    EXPECT_EQ(program.state(W::quiz).focus, "cmbSUMMA");
    program.clicked(W::quiz, "cmbSUMMA");
    EXPECT_EQ(program.textOf(W::summary, "lblSVARAT"), "6");
    EXPECT_EQ(program.textOf(W::summary, "lblRÄTT"), "4");
    EXPECT_FALSE(program.shows(W::quiz, "lblIGEN")) << "the drill is over";
    EXPECT_EQ(program.textOf(W::summary, "lblPROC"), "67") << "a share a pupil reads";
    EXPECT_EQ(program.textOf(W::summary, "lblIGEN"), "2 tal kom tillbaka");
    program.clicked(W::summary, "cmbVISABETYG");
    EXPECT_EQ(program.textOf(W::grade, "lblSÄTT"), "*");
    EXPECT_EQ(program.textOf(W::grade, "lblNIVÅ"), "Tabeller");
    EXPECT_TRUE(program.shows(W::grade, "lblBETYG2")) << "four of six is six tenths";
    EXPECT_EQ(program.textOf(W::grade, "lblBETYG2"),
              "Du är godkänd på den här övningen, men du kan behöva att öva mera.");
}

// A teacher's drill finished is a result to hand in, and nothing lets it go unasked: the
// desktop closing the finished drill or its summary, the summary's ways on, the page
// closing. Once shown for handing in it goes where the pupil sends it, and nothing asks.
TEST(TeacherDrillSession, AResultNotHandedInIsNeverLostUnasked) {
    TeacherDrill drill;
    drill.operations = {Operation::times};
    drill.numbers = TeacherDrill::Numbers::tables;
    drill.tables = {3};
    drill.questions = 5;
    ClockRandom random(7);
    Program program(random, ",");
    const auto finish = [&] {
        program.start(drillLink(drill, ""));
        program.typed(W::login, "txtNAME", "Ada");
        program.clicked(W::login, "cmbLOGIN");
        program.clicked(W::choice, "cmbOK");
        for (int i = 0; i < 5; ++i) {
            program.typed(W::quiz, "txtSvar", "1");
            program.clicked(W::quiz, "cmbOK");
        }
        ASSERT_EQ(program.state(W::quiz).focus, "cmbSUMMA");
    };
    finish();
    EXPECT_TRUE(program.holdsUnsaved()) << "a page asks before it is closed";
    program.closedByDesktop(W::quiz);
    EXPECT_EQ(program.windows().stack(), (Stack{W::quiz, W::notHandedIn}));
    EXPECT_EQ(program.state(W::notHandedIn).focus, "cmbLÄMNA") << "the safe way first";
    program.closedByDesktop(W::notHandedIn);
    EXPECT_EQ(program.windows().stack(), (Stack{W::quiz})) << "as if not asked";
    program.closedByDesktop(W::quiz);
    program.clicked(W::notHandedIn, "cmbLÄMNA");
    EXPECT_EQ(program.windows().stack(), (Stack{W::summary, W::handIn}));
    EXPECT_FALSE(program.holdsUnsaved());
    program.clicked(W::handIn, "cmbSTÄNG");
    program.closedByDesktop(W::summary);
    EXPECT_TRUE(program.ended()) << "handed in, nothing asks";

    // Left on purpose, it is gone.
    finish();
    program.clicked(W::quiz, "cmbSUMMA");
    EXPECT_EQ(program.state(W::summary).focus, "cmbLÄMNA");
    program.closedByDesktop(W::summary);
    EXPECT_EQ(program.windows().stack(), (Stack{W::summary, W::notHandedIn}));
    program.clicked(W::notHandedIn, "cmbÄNDÅ");
    EXPECT_TRUE(program.ended());
    EXPECT_FALSE(program.holdsUnsaved());

    // The ordinary drill has nothing to hand in, and asks nothing.
    Program ordinary(random, ",");
    ordinary.start();
    ordinary.typed(W::login, "txtNAME", "Bo");
    ordinary.clicked(W::login, "cmbLOGIN");
    ordinary.chose(W::choice, "Option1");
    ordinary.chose(W::choice, "Option5");
    ordinary.clicked(W::choice, "cmbOK");
    for (int i = 0; i < 10; ++i) {
        ordinary.typed(W::quiz, "txtSvar", "1");
        ordinary.clicked(W::quiz, "cmbOK");
    }
    EXPECT_FALSE(ordinary.holdsUnsaved());
    ordinary.clicked(W::quiz, "cmbSUMMA");
    EXPECT_EQ(ordinary.state(W::summary).focus, "cmbBACK");
    EXPECT_FALSE(ordinary.shows(W::summary, "cmbLÄMNA"));
    ordinary.clicked(W::summary, "cmbBACK");
    EXPECT_EQ(ordinary.windows().stack(), (Stack{W::login}));
}

// The address followed as it changes: the teacher's and the class's windows open over what
// is open; a drill's link begins anew with it, as a page opened with it would, unless that
// would lose what is nowhere else; an address that asks for nothing changes nothing.
TEST(TeacherDrillSession, TheAddressFollowedAsItChanges) {
    TeacherDrill drill;
    drill.operations = {Operation::times};
    drill.numbers = TeacherDrill::Numbers::tables;
    drill.tables = {3};
    drill.questions = 5;
    const std::string page = "https://skola.example/talsmedja/";
    ClockRandom random(7);
    Program program(random, ",");
    program.start(page);
    program.typed(W::login, "txtNAME", "Ada");
    program.follow(page + "#");
    EXPECT_EQ(program.windows().stack(), (Stack{W::login})) << "nothing asked for";
    EXPECT_EQ(program.textOf(W::login, "txtNAME"), "Ada");
    program.follow(drillLink(drill, page));
    ASSERT_EQ(program.windows().stack(), (Stack{W::login}));
    EXPECT_EQ(program.textOf(W::login, "txtNAME"), "") << "begun anew";
    ASSERT_TRUE(program.teacherDrill());
    EXPECT_EQ(*program.teacherDrill(), drill);
    program.follow(page + "#larare");
    EXPECT_EQ(program.windows().stack(), (Stack{W::login, W::teacher}));
    program.follow(page + "#klass");
    EXPECT_EQ(program.windows().stack(), (Stack{W::login, W::teacher, W::classResults}));

    // A result's link is read into the open class window, as pasted; then, with results not
    // saved, a drill's link is told and waits.
    ClockRandom other(9);
    Program pupil(other, ",");
    pupil.start(drillLink(drill, page));
    pupil.typed(W::login, "txtNAME", "Bo");
    pupil.clicked(W::login, "cmbLOGIN");
    pupil.clicked(W::choice, "cmbOK");
    for (int i = 0; i < 5; ++i) {
        pupil.typed(W::quiz, "txtSvar", "1");
        pupil.clicked(W::quiz, "cmbOK");
    }
    pupil.clicked(W::quiz, "cmbSUMMA");
    pupil.clicked(W::summary, "cmbLÄMNA");
    const std::string result(pupil.textOf(W::handIn, "txtLÄNK"));
    program.follow(result);
    EXPECT_EQ(program.windows().stack(), (Stack{W::login, W::teacher, W::classResults}));
    EXPECT_EQ(program.textOf(W::classResults, "lblLÄST"), "Inläst: \u2068Bo\u2069.");
    program.follow(drillLink(drill, page));
    EXPECT_EQ(program.windows().stack(),
              (Stack{W::login, W::teacher, W::classResults, W::missing}));
    EXPECT_NE(program.textOf(W::missing, "lblFEL").find("Spara eller lämna in först"),
              std::string::npos);
    EXPECT_EQ(program.textOf(W::classResults, "lblLÄST"), "Inläst: \u2068Bo\u2069.")
        << "nothing lost";
}

// The program moves the keyboard through a table's cells for every face, as through a
// grid's: the arrows a cell at a time, stopping at the edges, Home and End along the row,
// Ctrl+Home and Ctrl+End to the table's corners; a click stands on the cell it lands on;
// a table that loses its rows stands on none.
TEST(TeacherDrillSession, TheKeysThatMoveThroughATable) {
    TeacherDrill drill;
    drill.operations = {Operation::times};
    drill.numbers = TeacherDrill::Numbers::tables;
    drill.tables = {2};
    drill.questions = 5;
    std::string pasted;
    for (const char* name : {"Ada", "Bo", "Cy"}) {
        Record record;
        ClockRandom unused(1);
        Drill played(record, unused, &drill, nullptr, 7);
        while (!played.over()) {
            played.markAnswer("1");
        }
        pasted += resultLink(handInOf(name, drill, 7, played.answers()), "") + "\n";
    }
    ClockRandom random(3);
    Program program(random, ",");
    program.start("talsmedja:klass");
    const auto cell = [&] { return program.state(W::classResults).controls.at("tblELEVER").cell; };
    const auto press = [&](const char* chord) {
        return program.key(W::classResults, "tblELEVER", test::chordNamed(chord)).outcome;
    };
    EXPECT_EQ(program.state(W::classResults).controls.count("tblELEVER") &&
                  program.state(W::classResults).controls.at("tblELEVER").cell,
              false)
        << "no rows, no cell";
    program.typed(W::classResults, "txtKLISTRA", pasted);
    ASSERT_EQ(program.state(W::classResults).controls.at("tblELEVER").rows->size(), 3u);
    EXPECT_EQ(cell(), (Cell{0, 0}));
    struct Step {
        const char* chord;
        Cell to;
    };
    const Step steps[] = {
        {"ArrowDown", {1, 0}},  {"ArrowDown", {2, 0}}, {"ArrowDown", {2, 0}},
        {"ArrowRight", {2, 1}}, {"End", {2, 4}},       {"ArrowRight", {2, 4}},
        {"Home", {2, 0}},       {"ArrowLeft", {2, 0}}, {"Ctrl+End", {2, 4}},
        {"Ctrl+Home", {0, 0}},  {"ArrowUp", {0, 0}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(press(step.chord), KeyOutcome::Handled) << step.chord;
        EXPECT_EQ(cell(), step.to) << step.chord;
    }
    for (const char* chord : {"Shift+ArrowDown", "PageDown", "a", "Alt+ArrowDown"}) {
        EXPECT_NE(press(chord), KeyOutcome::Handled) << chord << " is not the table's";
        EXPECT_EQ(cell(), (Cell{0, 0})) << chord;
    }
    program.pressed(W::classResults, "tblELEVER", Cell{1, 3});
    EXPECT_EQ(cell(), (Cell{1, 3}));
    program.pressed(W::classResults, "tblELEVER", Cell{7, 3}); // no such row
    EXPECT_EQ(cell(), (Cell{1, 3}));
}

// A mix of operations on ranges: each question's sign and operands within the teacher's.
TEST(TeacherDrillSession, AMixOnRangesDrawsWithinThem) {
    TeacherDrill drill;
    drill.operations = {Operation::plus, Operation::minus, Operation::dividedBy};
    drill.numbers = TeacherDrill::Numbers::ranges;
    drill.first = {0, 20};
    drill.second = {3, 4};
    drill.questions = 50;
    ClockRandom random(3);
    Program program(random, ",");
    program.start("talsmedja:" + drillText(drill));
    program.typed(W::login, "txtNAME", "Bo");
    program.clicked(W::login, "cmbLOGIN");
    program.clicked(W::choice, "cmbOK");
    EXPECT_EQ(program.windows().stack(), (Stack{W::tip, W::quiz})) << "a division among them";
    std::set<std::string> signs;
    for (int i = 0; i < 50; ++i) {
        const int a = std::stoi(std::string(program.textOf(W::quiz, "lblTAL1")));
        const int b = std::stoi(std::string(program.textOf(W::quiz, "lblTAL2")));
        EXPECT_TRUE(a >= 0 && a <= 20 && b >= 3 && b <= 4) << a << " " << b;
        signs.insert(std::string(program.textOf(W::quiz, "lblTECKEN")));
        program.typed(W::quiz, "txtSvar", "1");
        program.key(W::quiz, "txtSvar", test::chordNamed("Enter"));
    }
    EXPECT_EQ(signs, (std::set<std::string>{"+", "-", "/"}));
    EXPECT_EQ(program.textOf(W::quiz, "lblSVARAT"), "50");
    EXPECT_FALSE(program.takesFocus(W::quiz, "txtSvar")) << "over, with nothing to come back";
}

// The division tip asks for two decimals: it opens with a drill whose divisions may need
// them, and not with one whose every answer is whole.
TEST(TeacherDrillSession, TheDivisionTipOnlyWhereAnAnswerMayHaveDecimals) {
    using N = TeacherDrill::Numbers;
    struct Case {
        std::vector<Operation> operations;
        N numbers;
        TeacherDrill::Range first;
        TeacherDrill::Range second;
        bool tip;
    };
    const Case cases[] = {
        {{Operation::dividedBy}, N::tables, {}, {}, false},
        {{Operation::plus, Operation::dividedBy}, N::tables, {}, {}, false},
        {{Operation::dividedBy}, N::level, {}, {}, true},
        {{Operation::dividedBy}, N::ranges, {1, 99}, {2, 9}, true},
        {{Operation::dividedBy}, N::ranges, {1, 99}, {1, 1}, false}, // by one
        {{Operation::dividedBy}, N::ranges, {0, 0}, {1, 9}, false},  // of nothing
        {{Operation::times, Operation::dividedBy}, N::ranges, {1, 9}, {1, 9}, true},
        {{Operation::times}, N::level, {}, {}, false},
    };
    for (const Case& c : cases) {
        TeacherDrill drill;
        drill.operations = c.operations;
        drill.numbers = c.numbers;
        drill.tables = {3, 4};
        drill.first = c.first;
        drill.second = c.second;
        ClockRandom random(2);
        Program program(random, ",");
        program.start(drillLink(drill, ""));
        program.typed(W::login, "txtNAME", "Bo");
        program.clicked(W::login, "cmbLOGIN");
        program.clicked(W::choice, "cmbOK");
        EXPECT_EQ(program.windows().isOpen(W::tip), c.tip) << practisedInWords(drill);
        EXPECT_TRUE(program.windows().isOpen(W::quiz));
    }
}

// What a question missing a number shows: "?" in its place and the result after it, each
// number with the regional separator; after a wrong answer, the number it missed.
TEST(TeacherDrillSession, AQuestionMissingANumberShowsItsResult) {
    TeacherDrill drill;
    drill.operations = {Operation::dividedBy};
    drill.numbers = TeacherDrill::Numbers::tables;
    drill.tables = {7};
    drill.form = TeacherDrill::Form::missing;
    for (std::uint32_t seed = 1; seed < 20; ++seed) {
        ClockRandom random(seed);
        Program program(random, ".");
        program.start(drillLink(drill, "https://skola.example/talsmedja/"));
        program.typed(W::login, "txtNAME", "Ada");
        program.clicked(W::login, "cmbLOGIN");
        program.clicked(W::choice, "cmbOK");
        const std::string first(program.textOf(W::quiz, "lblTAL1"));
        const std::string second(program.textOf(W::quiz, "lblTAL2"));
        const std::string result(program.textOf(W::quiz, "lblLIKA"));
        ASSERT_TRUE((first == "?") != (second == "?")) << first << " / " << second;
        ASSERT_EQ(result.rfind("= ", 0), 0u) << result;
        EXPECT_TRUE(program.state(W::quiz).controls.at("lblLIKA").visible.value_or(false));
        program.typed(W::quiz, "txtSvar", "0");
        program.clicked(W::quiz, "cmbOK");
        const int missed = std::stoi(std::string(program.textOf(W::quiz, "lblFEL")));
        const int quotient = std::stoi(result.substr(2));
        if (first == "?") {
            EXPECT_EQ(missed, quotient * std::stoi(second)) << "seed " << seed;
        } else {
            EXPECT_EQ(std::stoi(first), quotient * missed) << "seed " << seed;
        }
    }
    // A question asked for its answer shows no result.
    drill.form = TeacherDrill::Form::answer;
    ClockRandom random(5);
    Program program(random, ",");
    program.start(drillLink(drill, "https://skola.example/talsmedja/"));
    program.typed(W::login, "txtNAME", "Ada");
    program.clicked(W::login, "cmbLOGIN");
    program.clicked(W::choice, "cmbOK");
    EXPECT_FALSE(program.state(W::quiz).controls.at("lblLIKA").visible.value_or(false));
    EXPECT_NE(program.textOf(W::quiz, "lblTAL1"), "?");
    EXPECT_NE(program.textOf(W::quiz, "lblTAL2"), "?");
}

// A link that cannot be read: its reason in the program's own notice over the login
// window, then the ordinary drill.
TEST(TeacherDrillSession, ABadLinkIsToldAndTheOrdinaryDrillFollows) {
    ClockRandom random(1);
    Program program(random, ",");
    const Effects started = program.start("https://skola.example/talsmedja/#ovning=1&rs=g&k=0000");
    EXPECT_EQ(program.windows().stack(), (Stack{W::login, W::missing}));
    EXPECT_EQ(program.textOf(W::missing, "lblFEL"), messageFor(LinkProblem::Damaged));
    EXPECT_EQ(test::joinSaid("", started),
              "Inloggning Fel. " + std::string(messageFor(LinkProblem::Damaged)));
    program.clicked(W::missing, "cmbBACK");
    program.typed(W::login, "txtNAME", "Ci");
    program.clicked(W::login, "cmbLOGIN");
    EXPECT_TRUE(program.takesFocus(W::choice, "Option1")) << "the ordinary choice";
    EXPECT_FALSE(program.teacherDrill());
}

// The teacher's window: a drill set by its checks, options and boxes, its link and QR
// code, and the copy.
class TeacherWindow : public ::testing::Test {
protected:
    TeacherWindow() { started = program.start("https://skola.example/talsmedja/?x=1#larare"); }

    bool checked(const char* control) const {
        const auto& controls = program.state(W::teacher).controls;
        const auto it = controls.find(control);
        return it != controls.end() && it->second.checked.value_or(false);
    }
    std::string text(const char* control) const {
        return std::string(program.textOf(W::teacher, control));
    }
    Effects make() { return program.clicked(W::teacher, "cmbSKAPA"); }
    KeyReply key(W window, const char* control, const char* chord) {
        return program.key(window, control, test::chordNamed(chord));
    }

    ClockRandom random{1};
    Program program{random, ","};
    Effects started;
};

TEST_F(TeacherWindow, OpensAloneWithTheOrdinaryDrillsSettings) {
    EXPECT_EQ(program.windows().stack(), (Stack{W::teacher}));
    EXPECT_EQ(program.state(W::teacher).focus, "txtRUBRIK");
    EXPECT_EQ(test::joinSaid("", started), "Gör en övning åt klassen");
    EXPECT_TRUE(checked("chkPLUS") && checked("optNIVÅ") && checked("optLÄTT"));
    EXPECT_FALSE(checked("chkIGEN"));
    EXPECT_EQ(text("txtANTAL"), "10");
    EXPECT_EQ(text("txtSIDA"), "https://skola.example/talsmedja/?x=1");
    // Only what the chosen kind of numbers uses takes the focus.
    EXPECT_TRUE(program.takesFocus(W::teacher, "optMEDEL"));
    EXPECT_FALSE(program.takesFocus(W::teacher, "txtFRÅN1"));
    EXPECT_FALSE(program.takesFocus(W::teacher, "txtTABELLER"));
    EXPECT_FALSE(program.takesFocus(W::teacher, "cmbKOPIERA")) << "no link yet";
    EXPECT_FALSE(program.shows(W::teacher, "imgQR"));
    // A screen must hold the teacher's window while it is open, which is larger than any of
    // the pupil's.
    EXPECT_EQ(program.windowsToFit().width, formOf(W::teacher).width);
    EXPECT_EQ(program.windowsToFit().height, formOf(W::teacher).height);
    // The ordinary drill as it stands makes a link at once.
    make();
    EXPECT_EQ(text("txtLÄNK"), drillLink(TeacherDrill{}, "https://skola.example/talsmedja/?x=1"));
    EXPECT_FALSE(program.record().name.size()) << "no pupil's window was opened";
}

TEST_F(TeacherWindow, ATableDrillMadeCopiedAndReadBack) {
    program.chose(W::teacher, "chkPLUS"); // cleared
    program.chose(W::teacher, "chkGÅNGER");
    program.chose(W::teacher, "optTABELL");
    EXPECT_TRUE(program.takesFocus(W::teacher, "txtTABELLER"));
    EXPECT_FALSE(program.takesFocus(W::teacher, "optLÄTT"));
    program.typed(W::teacher, "txtTABELLER", "10, 2 5;2");
    program.typed(W::teacher, "txtANTAL", "20");
    program.typed(W::teacher, "txtRUBRIK", "Tabell 7, vecka 12");
    program.key(W::teacher, "chkIGEN", test::chordNamed("Space"));
    EXPECT_TRUE(checked("chkIGEN"));

    const Effects made = make();
    TeacherDrill expected;
    expected.operations = {Operation::times};
    expected.numbers = TeacherDrill::Numbers::tables;
    expected.tables = {2, 5, 10};
    expected.questions = 20;
    expected.repeatMissed = true;
    expected.title = "Tabell 7, vecka 12";
    const std::string link = text("txtLÄNK");
    EXPECT_EQ(link, drillLink(expected, "https://skola.example/talsmedja/?x=1"));
    const AddressReading read = readAddress(link);
    ASSERT_EQ(read.asks, AddressReading::Asks::Drill);
    EXPECT_EQ(read.drill, expected);
    EXPECT_TRUE(program.shows(W::teacher, "imgQR"));
    EXPECT_EQ(text("imgQR"), link) << "the QR code carries the same link";
    EXPECT_EQ(test::joinSaid("", made),
              "Länken är klar. Multiplikation, tabellerna 2, 5 och 10, 20 tal, missade tal "
              "kommer tillbaka.");

    const Effects copied = program.clicked(W::teacher, "cmbKOPIERA");
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0], (Effect{Effect::Kind::Copy, W::teacher, "txtLÄNK", Channel::News, link}));
    EXPECT_EQ(copied[1].words, "Länken är kopierad.");

    // The link box is only to read from; any change to the drill takes the link away.
    program.typed(W::teacher, "txtLÄNK", "https://elsewhere.example/");
    EXPECT_EQ(text("txtLÄNK"), link);
    program.pressed(W::teacher, "cmbKOPIERA");
    program.typed(W::teacher, "txtANTAL", "21"); // (as a paste might, past the focus)
    EXPECT_EQ(text("txtLÄNK"), "");
    const std::string focus = program.state(W::teacher).focus;
    EXPECT_TRUE(focus != "cmbKOPIERA" && program.takesFocus(W::teacher, focus)) << focus;
    EXPECT_FALSE(program.shows(W::teacher, "imgQR"));
    EXPECT_FALSE(program.takesFocus(W::teacher, "cmbKOPIERA"));
    EXPECT_TRUE(program.clicked(W::teacher, "cmbKOPIERA").empty()) << "nothing to copy";
}

TEST_F(TeacherWindow, RangesAndWhatCannotBeMadeIntoALink) {
    program.chose(W::teacher, "optOMRÅDE");
    const struct {
        const char* box;
        const char* text;
        std::string message;
    } cases[] = {
        {"txtFRÅN1", "a", "Skriv heltal från 0 till 999 i rutorna för från–till."},
        {"txtTILL2", "", "Skriv heltal från 0 till 999 i rutorna för från–till."},
        {"txtFRÅN1", "50", *problemWith([] {
             TeacherDrill d;
             d.numbers = TeacherDrill::Numbers::ranges;
             d.first.from = 50;
             return d;
         }())},
        {"txtANTAL", "4", "Antalet tal kan vara från 5 till 50."},
        {"txtSIDA", "skola.example/talsmedja", *problemWithPage("skola.example")},
        {"txtSIDA", "https://skola.example/ t", *problemWithPage("skola.example")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.text + "'");
        const std::string before = text(c.box);
        program.typed(W::teacher, c.box, c.text);
        make();
        EXPECT_EQ(program.windows().stack(), (Stack{W::teacher, W::missing}));
        EXPECT_EQ(program.textOf(W::missing, "lblFEL"), c.message);
        EXPECT_EQ(text("txtLÄNK"), "");
        program.clicked(W::missing, "cmbBACK");
        EXPECT_EQ(program.windows().active(), W::teacher);
        program.typed(W::teacher, c.box, before);
    }
    // No operation at all.
    program.chose(W::teacher, "chkPLUS");
    make();
    EXPECT_EQ(program.textOf(W::missing, "lblFEL"), "Välj minst ett räknesätt.");
    program.clicked(W::missing, "cmbBACK");
    program.chose(W::teacher, "chkDELAT");
    program.typed(W::teacher, "txtFRÅN2", "0");
    make();
    EXPECT_EQ(program.textOf(W::missing, "lblFEL"), "Vid division måste det andra talet vara "
                                                    "minst 1.");
    program.clicked(W::missing, "cmbBACK");
    program.typed(W::teacher, "txtFRÅN2", "3");
    program.typed(W::teacher, "txtSIDA", ""); // a link for the desktop program
    make();
    EXPECT_EQ(program.windows().stack(), (Stack{W::teacher}));
    const std::string link = text("txtLÄNK");
    EXPECT_TRUE(link.starts_with("talsmedja:")) << link;
    EXPECT_EQ(readAddress(link).drill.second, (TeacherDrill::Range{3, 9}));
    // The missing notice's own text is back for the next time it opens.
    program.clicked(W::teacher, "cmbSTÄNG");
    EXPECT_TRUE(program.ended());
}

TEST_F(TeacherWindow, KeysTickChecksOnceAndGoRound) {
    EXPECT_EQ(key(W::teacher, "chkMINUS", "Space").outcome, KeyOutcome::Handled);
    EXPECT_TRUE(checked("chkMINUS"));
    KeyChord held = test::chordNamed("Space");
    held.repeat = true;
    program.key(W::teacher, "chkMINUS", held);
    EXPECT_TRUE(checked("chkMINUS")) << "a held key ticks once";
    std::vector<std::string> round;
    for (int i = 0; i < 30 && (round.empty() || round.back() != "txtRUBRIK"); ++i) {
        key(W::teacher, program.state(W::teacher).focus.c_str(), "Tab");
        round.push_back(program.state(W::teacher).focus);
    }
    EXPECT_EQ(round, (std::vector<std::string>{
                         "chkPLUS", "chkMINUS", "chkGÅNGER", "chkDELAT", "chkNOLL", "optNIVÅ",
                         "optLÄTT", "optSVAR", "txtANTAL", "chkIGEN", "txtSIDA", "cmbSKAPA",
                         "txtLÄNK", "cmbRESULTAT", "txtBLAD", "cmbSKRIV", "cmbSTÄNG", "txtRUBRIK"}))
        << "with subtraction ticked, whether a difference may be below zero";
    // Cleared, the choice goes.
    key(W::teacher, "chkMINUS", "Space");
    EXPECT_FALSE(program.takesFocus(W::teacher, "chkNOLL"));
}

// What is wrong is told naming the entry, in a notice that leaves the box it is about in
// sight, on every screen a teacher's window fits; read, the focus is in that box.
TEST_F(TeacherWindow, ANoticeNamesTheEntryAndLeavesItsBoxInSight) {
    program.chose(W::teacher, "optGIVNA");
    program.typed(W::teacher, "txtGIVNA", "7*8, 6 y 7, 12-5");
    make();
    ASSERT_EQ(program.windows().stack(), (Stack{W::teacher, W::missing}));
    EXPECT_EQ(program.textOf(W::missing, "lblFEL"),
              "Det givna talet \u201d6 y 7\u201d går inte att läsa. Skriv de givna talen som "
              "7*8, 12-5, med kommatecken emellan.");
    const WindowForm& teacher = formOf(W::teacher);
    const WindowForm& notice = formOf(W::missing);
    const FormControl& box = *controlOf(W::teacher, "txtGIVNA");
    for (const Rect screen : {Rect{0, 0, 1024, 768}, Rect{0, 0, 1366, 768}, Rect{0, 0, 800, 600},
                              Rect{0, 0, 561, 445 + 106 + 30}}) {
        const Point at =
            program.placement(W::teacher, {teacher.width, teacher.height}, screen, screen);
        const Point over =
            program.placement(W::missing, {notice.width, notice.height}, screen, screen);
        const bool apart =
            over.y >= at.y + box.y + box.height || over.y + notice.height <= at.y + box.y;
        EXPECT_TRUE(apart) << screen.width << "×" << screen.height;
        EXPECT_GE(over.x, 0);
        EXPECT_LE(over.y + notice.height, screen.height) << "wholly on the screen";
    }
    program.clicked(W::missing, "cmbBACK");
    EXPECT_EQ(program.state(W::teacher).focus, "txtGIVNA");
    // Any other notice opens where its kind opens.
    program.start();
    EXPECT_EQ(program.placement(W::missing, {notice.width, notice.height}, {0, 0, 1024, 768},
                                {0, 0, 1024, 768}),
              placeWindow(W::missing, {notice.width, notice.height}, {0, 0, 1024, 768},
                          {0, 0, 1024, 768}));
}

// A drill that subtracts asks for no difference below zero unless the teacher ticks it:
// the link says so, and so does the window as it shows a drill again.
TEST_F(TeacherWindow, ADifferenceBelowZeroOnlyWhereTheTeacherAsks) {
    program.chose(W::teacher, "chkMINUS");
    make();
    EXPECT_FALSE(readAddress(text("txtLÄNK")).drill.belowZero);
    EXPECT_NE(text("txtLÄNK").find("ovning=4"), std::string::npos);
    program.chose(W::teacher, "chkNOLL");
    make();
    EXPECT_TRUE(readAddress(text("txtLÄNK")).drill.belowZero);
    program.chose(W::teacher, "chkMINUS");
    make();
    EXPECT_FALSE(readAddress(text("txtLÄNK")).drill.belowZero) << "nothing to go below zero";
}

// The shared pupil scenarios with no face at all: what a face would forward for each
// action, the program asked what each key does, and the program's state read back for
// each expectation.
class NoFace {
public:
    explicit NoFace(const std::string& address) { take(program.start(address)); }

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
                KeyChord chord;
                chord.text = text.substr(i, n);
                key(chord);
                i += n;
            }
        } else if (step.verb == "key" || step.verb == "hold") {
            KeyChord chord = test::chordNamed(step.rest);
            key(chord);
            if (step.verb == "hold") {
                chord.repeat = true;
                key(chord);
                key(chord);
            }
        } else if (step.verb == "compose") {
            if (const auto [window, control] = focused(); isBox(window, control)) {
                take(program.typed(window, control,
                                   std::string(program.textOf(window, control)) + step.rest));
            }
        } else if (step.verb == "address") {
            take(program.follow("talsmedja:" + step.rest));
        } else if (step.verb == "loaded") {
            // The program is here from the start.
        } else if (step.verb == "paste") {
            // Into the focused box, where its text ends, in one change.
            if (const auto [window, control] = focused(); isBox(window, control)) {
                take(program.typed(window, control,
                                   std::string(program.textOf(window, control)) + step.rest));
            }
        } else if (step.verb == "wait") {
            clock.pass(static_cast<std::int64_t>(std::stod(step.rest) * 1000));
        } else if (step.verb == "click") {
            const W window = *windowNamed(step.words.at(0));
            const std::string& control = step.words.at(1);
            take(program.pressed(window, control));
            const FormControl* form = controlOf(window, control);
            if (form && program.takesFocus(window, control) && form->kind == ControlKind::button) {
                take(program.clicked(window, control));
            } else if (form && (form->kind == ControlKind::option ||
                                (form->kind == ControlKind::check &&
                                 program.takesFocus(window, control)))) {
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
        } else if (step.verb == "said") {
            EXPECT_EQ(said, step.rest) << "line " << step.line;
        } else if (step.verb == "fits") {
            // Every text that shows is whole at the size the program draws it at.
            for (const W w : model.stack()) {
                for (const FormControl& c : formOf(w).controls) {
                    const auto drawn = program.state(w).controls.find(c.name);
                    const double points =
                        drawn != program.state(w).controls.end() && drawn->second.points
                            ? *drawn->second.points
                            : c.pointSize;
                    if ((c.kind == ControlKind::label || c.kind == ControlKind::option ||
                         c.kind == ControlKind::check || c.kind == ControlKind::button) &&
                        c.picture.empty() && c.role == ControlRole::none &&
                        program.shows(w, c.name)) {
                        const FittedText fit = program.fitted(w, c.name);
                        EXPECT_TRUE(fit.fits) << "line " << step.line << ": " << nameOf(w) << "."
                                              << c.name << " " << program.textOf(w, c.name);
                        EXPECT_EQ(points, fit.points) << "line " << step.line << ": " << c.name;
                    }
                }
            }
        } else if (step.verb == "shows" || step.verb == "hidden") {
            const W window = *windowNamed(step.words.at(0));
            EXPECT_EQ(program.shows(window, step.words.at(1)), step.verb == "shows")
                << "line " << step.line;
        } else if (step.verb == "rows" || step.verb == "row") {
            const W window = *windowNamed(step.words.at(0));
            const auto& controls = program.state(window).controls;
            const auto it = controls.find(step.words.at(1));
            const auto rows = it != controls.end() && it->second.rows
                                  ? *it->second.rows
                                  : std::vector<std::vector<std::string>>{};
            const std::size_t n = std::stoul(step.words.at(2));
            if (step.verb == "rows") {
                EXPECT_EQ(rows.size(), n) << "line " << step.line;
            } else {
                ASSERT_LE(n, rows.size()) << "line " << step.line;
                EXPECT_EQ(rows[n - 1], test::cellsOf(step.after(3))) << "line " << step.line;
            }
        } else if (step.verb == "saved") {
            const auto lines = test::linesOf(saved);
            const std::size_t n = std::stoul(step.words.at(0));
            ASSERT_LE(n, lines.size()) << "line " << step.line << ": nothing saved so far";
            EXPECT_EQ(lines[n - 1], step.after(1)) << "line " << step.line;
        } else if (step.verb == "printed" && step.rest.starts_with("code ")) {
            ASSERT_TRUE(sheet) << "line " << step.line << ": no sheet printed";
            EXPECT_EQ(sheet->link, step.after(1)) << "line " << step.line;
        } else if (step.verb == "page" || (step.verb == "printed" && sheet)) {
            // A sheet, as its pages would read: the questions, then the key.
            ASSERT_TRUE(sheet) << "line " << step.line << ": no sheet printed";
            std::string pages[2] = {sheet->title + "\n" + sheet->name + "\n" + sheet->about,
                                    sheet->keyTitle};
            for (const std::string& line : sheet->questions) {
                pages[0] += "\n" + line;
            }
            for (const std::string& line : sheet->key) {
                pages[1] += "\n" + line;
            }
            pages[0] += "\n" + sheet->scan + "\n" + sheet->link;
            const std::string text = step.verb == "page" ? step.after(1) : step.rest;
            const std::string& page =
                step.verb == "page" ? pages[std::stoi(step.words.at(0)) == 2] : pages[0] + pages[1];
            EXPECT_NE(page.find(text), std::string::npos) << "line " << step.line << ":\n" << page;
        } else if (step.verb == "printed") {
            // No face prints here: the window was asked to, and shows what goes on paper.
            ASSERT_TRUE(printed) << "line " << step.line;
            // The outer frame's caption heads the paper.
            bool found =
                program.textOf(*printed, formOf(*printed).controls.front().name).find(step.rest) !=
                std::string_view::npos;
            for (const FormControl& c : formOf(*printed).controls) {
                const auto drawn = program.state(*printed).controls.find(c.name);
                found = found || (c.printed && program.textOf(*printed, c.name).find(step.rest) !=
                                                   std::string_view::npos);
                // A table goes on paper under its name, with its columns' headers.
                found = found || (c.printed && c.kind == ControlKind::table &&
                                  (c.accessibleName.find(step.rest) != std::string_view::npos ||
                                   c.columns.find(step.rest) != std::string_view::npos));
                if (c.printed && drawn != program.state(*printed).controls.end() &&
                    drawn->second.rows) {
                    for (const auto& row : *drawn->second.rows) {
                        for (const auto& cell : row) {
                            found = found || cell.find(step.rest) != std::string::npos;
                        }
                    }
                }
            }
            EXPECT_TRUE(found) << "line " << step.line << ": " << step.rest;
        } else if (step.verb == "checked") {
            const W window = *windowNamed(step.words.at(0));
            const auto& controls = program.state(window).controls;
            std::vector<std::string> checked;
            for (const FormControl& c : formOf(window).controls) {
                const auto it = controls.find(c.name);
                if (it != controls.end() && it->second.checked.value_or(false)) {
                    checked.emplace_back(c.name);
                }
            }
            std::sort(checked.begin(), checked.end());
            EXPECT_EQ(checked, std::vector<std::string>(step.words.begin() + 1, step.words.end()))
                << "line " << step.line;
        } else {
            FAIL() << "line " << step.line << ": no such expectation " << step.verb;
        }
    }

    std::string shownText(const std::string& window, const std::string& control) const {
        return std::string(program.textOf(*windowNamed(window), control));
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
    // A key goes where the focus is, and to the program first; what it leaves to the
    // toolkit, a box takes as a toolkit would: a character goes in, Backspace takes one out.
    void key(const KeyChord& chord) {
        const auto [window, control] = focused();
        const KeyReply reply = program.key(window, control, chord);
        take(reply.effects);
        std::string text(program.textOf(window, control));
        // What the box has selected goes with the next key that types or erases.
        const bool replaces = selected == std::pair{window, control} &&
                              reply.outcome != KeyOutcome::Handled && chord.named != "Tab";
        if (replaces && (reply.outcome == KeyOutcome::Erase ||
                         (chord.named.empty() && !chord.ctrl && !chord.alt && !chord.meta))) {
            selected.reset();
            text.clear();
            if (chord.named == "Backspace" || chord.text.empty()) {
                take(program.typed(window, control, text));
                return;
            }
        }
        const bool erases = reply.outcome == KeyOutcome::Erase ||
                            (reply.outcome == KeyOutcome::Toolkit && isBox(window, control) &&
                             chord.named == "Backspace");
        if (erases && !text.empty()) {
            text.pop_back(); // (the scenarios erase no letters beyond ASCII)
            take(program.typed(window, control, text));
        } else if (reply.outcome == KeyOutcome::Toolkit && isBox(window, control) &&
                   chord.named.empty() && !chord.ctrl && !chord.alt && !chord.meta) {
            take(program.typed(window, control, text + chord.text));
        }
    }
    void take(const Effects& effects) {
        said = test::joinSaid(said, effects);
        for (const Effect& e : effects) {
            // A face saves what it is given and says so; it prints what the window shows.
            if (e.kind == Effect::Kind::Save) {
                saved = e.words;
                take(program.saved(e.window, true));
            } else if (e.kind == Effect::Kind::Print) {
                printed = e.window;
                sheet.reset();
            } else if (e.kind == Effect::Kind::PrintSheet) {
                sheet = e.sheet;
            }
            if (e.kind == Effect::Kind::Focus || e.kind == Effect::Kind::Activate) {
                selected.reset();
                if (e.selects) {
                    selected = std::pair{e.window, e.control};
                }
            }
        }
    }
    // The box whose text is selected, where the focus came to it by Tab.
    std::optional<std::pair<W, std::string>> selected;

    ClockRandom random{test::scenarioSeed};
    SetClock clock;
    Program program{random, ",", &clock};
    std::string said;
    std::string saved;                 // the last file saved
    std::optional<WindowKind> printed; // the last window printed
    std::optional<Sheet> sheet;        // the last sheet printed
};

TEST(PupilScenarios, PlayedWithNoFace) {
    test::playScenarios<NoFace>();
}

} // namespace
