// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole drill through the real widgets: the quiz window, its answer box, the
// summary and the grade.
#include "app/application.hpp"
#include "tests/support/window_fixture.hpp"
#include "windows/answer_box.hpp"

#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <cmath>
#include <memory>

using namespace talsmedja;
using Names = std::vector<std::string>;

namespace {

class QuizWindow : public test::WindowTest {
public:
    // The choice window's option for an operation or a level.
    static const char* optionFor(Operation op) {
        static const char* options[] = {"Option1", "Option2", "Option3", "Option4"};
        return options[static_cast<int>(op)];
    }
    static const char* optionFor(Level level) {
        static const char* options[] = {"Option5", "Option6", "Option7"};
        return options[static_cast<int>(level)];
    }

    // Logged in as Ada, a quiz window on `op` and `level` whose questions are `pairs`.
    void startDrill(Operation op, Level level, const std::vector<std::pair<int, int>>& pairs) {
        logIn("Ada");
        WindowTest::startDrill(optionFor(op), optionFor(level), level, pairs);
    }

    QLineEdit* box() { return control<QLineEdit>("frmRÄKNA", "txtSvar"); }
    QString text(const char* name) { return control<QLabel>("frmRÄKNA", name)->text(); }
    bool shown(const char* name) {
        return control<QWidget>("frmRÄKNA", name)->isVisibleTo(window("frmRÄKNA"));
    }

    void typeAnswer(const QString& answer) { QTest::keyClicks(box(), answer); }

    void pressEnter() {
        QTest::keyClick(box(), Qt::Key_Return);
        flush();
    }

    void sendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(box(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(box(), &release);
        flush();
    }

    bool refused() { return window("frmFEL2") != nullptr; }
};

TEST_F(QuizWindow, LoadsWithTheFirstQuestionAndTheFocusInTheAnswerBox) {
    startDrill(Operation::times, Level::hard, {{10, 999}});
    EXPECT_EQ(text("lblTAL1"), "10");
    EXPECT_EQ(text("lblTECKEN"), "*");
    EXPECT_EQ(text("lblTAL2"), "999");
    EXPECT_EQ(text("lblNAME"), "Ada");
    EXPECT_EQ(text("lblSVARAT"), "0");
    EXPECT_EQ(text("lblRÄTT"), "0");
    EXPECT_FALSE(shown("lblR"));
    EXPECT_FALSE(shown("lblF"));
    EXPECT_FALSE(shown("cmbSUMMA"));
    EXPECT_EQ(activeName(), "frmRÄKNA");
    EXPECT_EQ(focusIn("frmRÄKNA"), "txtSvar");
    EXPECT_EQ(window("frmRÄKNA")->windowTitle(), "Talsmedja - Börja Räkna");
}

TEST_F(QuizWindow, AWholeDrillByEnterAndByNextEndsOnTheSummaryAndTheGrade) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < 10; ++i) {
        pairs.emplace_back(i % 9 + 1, 3);
    }
    startDrill(Operation::plus, Level::easy, pairs);

    // right, wrong, not a number, right ... by turns through Enter and "Nästa".
    int right = 0;
    for (int i = 0; i < 10; ++i) {
        // An empty answer first: a notice, nothing counted.
        if (i == 4) {
            click("frmRÄKNA", "cmbOK");
            EXPECT_EQ(activeName(), "frmFEL");
            EXPECT_EQ(text("lblSVARAT"), "4");
            click("frmFEL", "cmbBACK");
            EXPECT_EQ(focusIn("frmRÄKNA"), "txtSvar");
        }
        const int sum = pairs[static_cast<std::size_t>(i)].first + 3;
        QString answer = QString::number(sum);
        if (i % 3 == 1) {
            answer = QString::number(sum + 1);
        } else if (i % 3 == 2) {
            answer = "1,2,3";
        } else {
            ++right;
        }
        typeAnswer(answer);
        if (i % 2 == 0) {
            pressEnter();
        } else {
            click("frmRÄKNA", "cmbOK");
        }
        EXPECT_EQ(text("lblSVARAT"), QString::number(i + 1));
        EXPECT_EQ(text("lblRÄTT"), QString::number(right));
        EXPECT_EQ(shown("lblR"), i % 3 == 0) << i;
        EXPECT_EQ(shown("lblF"), i % 3 != 0) << i;
        if (i % 3 != 0) {
            EXPECT_EQ(text("lblFEL"), QString::number(sum));
        }
        EXPECT_EQ(record().answeredCount, i + 1);
    }

    // Over: the tenth question stays on show and nothing can mark another answer.
    EXPECT_TRUE(shown("cmbSUMMA"));
    EXPECT_FALSE(control<QWidget>("frmRÄKNA", "cmbOK")->isEnabled());
    EXPECT_FALSE(box()->isEnabled());
    EXPECT_EQ(text("lblTAL1"), QString::number(pairs[9].first));
    pressEnter();
    EXPECT_EQ(text("lblSVARAT"), "10");

    click("frmRÄKNA", "cmbSUMMA");
    EXPECT_EQ(openNames(), Names{"frmSUMMA"});
    EXPECT_EQ(ends, 0);
    const auto summary = [&](const char* name) {
        return control<QLabel>("frmSUMMA", name)->text();
    };
    EXPECT_EQ(summary("lblNAME"), "Ada");
    EXPECT_EQ(summary("lblSVARAT"), "10");
    EXPECT_EQ(summary("lblRÄTT"), QString::number(right));
    EXPECT_EQ(summary("lblPROC"), QString::number(right * 10));

    click("frmSUMMA", "cmbBETYG");
    click("frmSUMMA", "cmbBETYG");
    EXPECT_EQ(openNames(), (Names{"frmSUMMA", "frmBETYG"}));
    const auto grade = [&](const char* name) { return control<QLabel>("frmBETYG", name); };
    EXPECT_EQ(grade("lblSÄTT")->text(), "+");
    EXPECT_EQ(grade("lblNIVÅ")->text(), "Lätt");
    EXPECT_EQ(right, 4);
    EXPECT_TRUE(grade("lblBETYG2")->isVisibleTo(window("frmBETYG")));
    EXPECT_FALSE(grade("lblBETYG1")->isVisibleTo(window("frmBETYG")));
    EXPECT_FALSE(grade("lblBETYG3")->isVisibleTo(window("frmBETYG")));

    click("frmBETYG", "Command1");
    click("frmSUMMA", "cmbSTÄNG");
    EXPECT_EQ(ends, 1);
}

TEST_F(QuizWindow, TheGradeFollowsTheCorrectCountAndANoughtNeedsMoreWork) {
    struct Case {
        int correct;
        const char* label;
    };
    for (const Case c :
         {Case{0, "lblBETYG1"}, Case{3, "lblBETYG1"}, Case{4, "lblBETYG2"}, Case{9, "lblBETYG3"}}) {
        restart();
        startDrill(Operation::times, Level::medium, {{10, 10}});
        for (int i = 0; i < 10; ++i) {
            answer(i < c.correct ? "100" : "1");
        }
        click("frmRÄKNA", "cmbSUMMA");
        click("frmSUMMA", "cmbBETYG");
        for (const char* name : {"lblBETYG1", "lblBETYG2", "lblBETYG3"}) {
            EXPECT_EQ(control<QLabel>("frmBETYG", name)->isVisibleTo(window("frmBETYG")),
                      std::string(name) == c.label)
                << c.correct << " " << name;
        }
        EXPECT_EQ(control<QLabel>("frmBETYG", "lblSÄTT")->text(), "*");
        EXPECT_EQ(control<QLabel>("frmBETYG", "lblNIVÅ")->text(), "Medel");
        EXPECT_EQ(control<QLabel>("frmSUMMA", "lblPROC")->text(), QString::number(c.correct * 10));
    }
}

TEST_F(QuizWindow, EveryChoiceShowsItsSignAndDrawsWithinItsRange) {
    struct Op {
        const char* option;
        const char* sign;
    };
    struct Range {
        const char* option;
        int lowest;
        int highest;
    };
    const Op ops[] = {{"Option1", "+"}, {"Option2", "-"}, {"Option3", "*"}, {"Option4", "/"}};
    const Range levels[] = {{"Option5", 1, 9}, {"Option6", 10, 99}, {"Option7", 10, 999}};
    for (const auto& op : ops) {
        for (const auto& level : levels) {
            restart();
            random.reset({0.0f, std::nextafter(1.0f, 0.0f)}); // both ends of the range
            logIn("Ada");
            for (const char* option : {op.option, level.option}) {
                auto* button = control<QRadioButton>("frmALTERNATIV", option);
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
            }
            click("frmALTERNATIV", "cmbOK");
            const auto where = std::string(op.sign) + " " + level.option;
            ASSERT_NE(window("frmRÄKNA"), nullptr) << where;
            EXPECT_EQ(activeName(), "frmRÄKNA") << where;
            EXPECT_EQ(text("lblTECKEN"), op.sign) << where;
            EXPECT_EQ(text("lblTAL1"), QString::number(level.lowest)) << where;
            EXPECT_EQ(text("lblTAL2"), QString::number(level.highest)) << where;
            EXPECT_EQ(window("frmTIPS") != nullptr, std::string(op.sign) == "/") << where;
        }
    }
}

TEST_F(QuizWindow, TheTipOpensBeneathTheQuizAndOutlivesIt) {
    startDrill(Operation::dividedBy, Level::easy, {{1, 3}});
    EXPECT_EQ(openNames(), (Names{"frmTIPS", "frmRÄKNA"}));
    EXPECT_EQ(activeName(), "frmRÄKNA");
    EXPECT_EQ(focusIn("frmRÄKNA"), "txtSvar");
    EXPECT_TRUE(window("frmTIPS")->isVisible());

    typeAnswer("0,33");
    pressEnter();
    EXPECT_TRUE(shown("lblR"));
    for (int i = 1; i < 10; ++i) {
        typeAnswer("1");
        pressEnter();
    }
    click("frmRÄKNA", "cmbSUMMA");
    EXPECT_EQ(openNames(), (Names{"frmTIPS", "frmSUMMA"}));
    click("frmSUMMA", "cmbSTÄNG");
    EXPECT_EQ(ends, 0); // the tip keeps the program running
    click("frmTIPS", "Command1");
    EXPECT_EQ(ends, 1);
}

TEST_F(QuizWindow, StartaOmBeginsAfreshAndANewDrillOverwritesTheCounts) {
    startDrill(Operation::plus, Level::easy, {{1, 1}});
    for (int i = 0; i < 10; ++i) {
        typeAnswer("2");
        pressEnter();
    }
    click("frmRÄKNA", "cmbSUMMA");
    click("frmSUMMA", "cmbBACK");
    EXPECT_EQ(openNames(), Names{"frmLOGIN"});
    EXPECT_EQ(control<QLineEdit>("frmLOGIN", "txtNAME")->text(), "");
    EXPECT_EQ(record().name, "Ada");
    EXPECT_EQ(record().correctCount, 10);

    QTest::keyClicks(control<QLineEdit>("frmLOGIN", "txtNAME"), "Bo");
    click("frmLOGIN", "cmbLOGIN");
    EXPECT_EQ(record().correctCount, 10); // until the first answer of the new drill
    WindowTest::startDrill("Option2", "Option5", Level::easy, {{1, 1}});
    typeAnswer("5");
    pressEnter();
    EXPECT_EQ(record().correctCount, 0);
    EXPECT_EQ(record().answeredCount, 1);
}

TEST_F(QuizWindow, AForbiddenKeyOpensTheNoticeAndTypingGoesOnAfterTillbaka) {
    startDrill(Operation::plus, Level::easy, {{2, 3}});
    typeAnswer("-1,5");
    EXPECT_EQ(box()->text(), "-1,5");
    typeAnswer("a");
    EXPECT_EQ(box()->text(), "-1,5");
    EXPECT_EQ(activeName(), "frmFEL2");
    EXPECT_EQ(control<QLabel>("frmFEL2", "lblFEL")->text(),
              "Du har använt otillåtna tecken i ditt svar var god försök igen.");

    // A second forbidden key, typed after clicking back into the quiz: still one notice.
    QTest::mouseClick(control<QWidget>("frmRÄKNA", "fraRÄKNA"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(activeName(), "frmRÄKNA");
    typeAnswer("x");
    EXPECT_EQ(openNames(), (Names{"frmRÄKNA", "frmFEL2"}));
    EXPECT_EQ(activeName(), "frmFEL2");

    click("frmFEL2", "cmbBACK");
    EXPECT_EQ(activeName(), "frmRÄKNA");
    EXPECT_EQ(focusIn("frmRÄKNA"), "txtSvar");
    typeAnswer("7");
    EXPECT_EQ(box()->text(), "-1,57");
}

TEST_F(QuizWindow, TheKeyFilter) {
    enum Outcome { Inserts, Refuses, Ignores, Marks, Erases };
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        Outcome outcome;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Case cases[] = {
        {"digit", Qt::Key_7, none, "7", Inserts},
        {"keypad digit", Qt::Key_7, Qt::KeypadModifier, "7", Inserts},
        {"comma", Qt::Key_Comma, none, ",", Inserts},
        {"period", Qt::Key_Period, none, ".", Inserts},
        {"minus", Qt::Key_Minus, none, "-", Inserts},
        {"letter", Qt::Key_A, none, "a", Refuses},
        {"capital", Qt::Key_A, Qt::ShiftModifier, "A", Refuses},
        {"space", Qt::Key_Space, none, " ", Refuses},
        {"plus", Qt::Key_Plus, none, "+", Refuses},
        {"Swedish letter", Qt::Key_Adiaeresis, none, "ä", Refuses},
        {"AltGr sign", Qt::Key_At, Qt::GroupSwitchModifier, "@", Refuses},
        {"Escape", Qt::Key_Escape, none, "\x1b", Refuses},
        {"Escape without text", Qt::Key_Escape, none, "", Refuses},
        {"Ctrl+A as X sends it", Qt::Key_A, Qt::ControlModifier, "\x01", Refuses},
        {"Ctrl+C as QTest sends it", Qt::Key_C, Qt::ControlModifier, "c", Refuses},
        {"Ctrl+digit", Qt::Key_5, Qt::ControlModifier, "5", Refuses},
        {"Alt+digit", Qt::Key_5, Qt::AltModifier, "5", Refuses},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, "\x7f", Refuses},
        // Ctrl+V types control character 22 and pastes nothing, however it is sent.
        {"Ctrl+V as QTest sends it", Qt::Key_V, Qt::ControlModifier, "v", Refuses},
        {"Ctrl+V as X sends it", Qt::Key_V, Qt::ControlModifier, "\x16", Refuses},
        {"Ctrl+Shift+V", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, "\x16", Refuses},
        {"Ctrl+J, a line feed", Qt::Key_J, Qt::ControlModifier, "\n", Refuses},
        {"Ctrl+H as QTest sends it", Qt::Key_H, Qt::ControlModifier, "h", Erases},
        {"Ctrl+H as X sends it", Qt::Key_H, Qt::ControlModifier, "\b", Erases},
        {"Ctrl+M as X sends it", Qt::Key_M, Qt::ControlModifier, "\r", Marks},
        {"Ctrl+M as QTest sends it", Qt::Key_M, Qt::ControlModifier, "m", Marks},
        {"Left", Qt::Key_Left, none, "", Ignores},
        {"Home", Qt::Key_Home, none, "", Ignores},
        {"End", Qt::Key_End, none, "", Ignores},
        {"Delete as X sends it", Qt::Key_Delete, none, "\x7f", Ignores},
        {"Tab as X sends it", Qt::Key_Tab, none, "\t", Ignores},
        {"lone Shift", Qt::Key_Shift, Qt::ShiftModifier, "", Ignores},
        {"lone Ctrl", Qt::Key_Control, Qt::ControlModifier, "", Ignores},
        {"NumLock", Qt::Key_NumLock, none, "", Ignores},
        {"F5", Qt::Key_F5, none, "", Ignores},
        {"Enter", Qt::Key_Return, none, "\r", Marks},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", Marks},
    };
    for (const auto& c : cases) {
        restart();
        startDrill(Operation::plus, Level::easy, {{2, 3}, {4, 4}});
        QGuiApplication::clipboard()->setText("9"); // an answer, were anything to paste it
        typeAnswer("12");
        sendKey(c.key, c.modifiers, c.text);
        switch (c.outcome) {
        case Inserts:
            EXPECT_EQ(box()->text(), "12" + c.text) << c.what;
            EXPECT_FALSE(refused()) << c.what;
            break;
        case Refuses:
            EXPECT_EQ(box()->text(), "12") << c.what;
            EXPECT_TRUE(refused()) << c.what;
            break;
        case Ignores:
            EXPECT_FALSE(refused()) << c.what;
            EXPECT_EQ(text("lblSVARAT"), "0") << c.what;
            EXPECT_TRUE(isAnswerText(box()->text().toStdString())) << c.what;
            break;
        case Erases:
            EXPECT_EQ(box()->text(), "1") << c.what;
            EXPECT_FALSE(refused()) << c.what;
            EXPECT_EQ(text("lblSVARAT"), "0") << c.what;
            break;
        case Marks:
            EXPECT_EQ(text("lblSVARAT"), "1") << c.what;
            EXPECT_FALSE(refused()) << c.what;
            EXPECT_EQ(box()->text(), "") << c.what; // the next question is on show
            break;
        }
    }
    restart();
    startDrill(Operation::plus, Level::easy, {{2, 3}});
    typeAnswer("12");
    sendKey(Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(box()->text(), "1");
    EXPECT_FALSE(refused());
}

// Text that arrives without a key of its own must meet the same rule.
TEST_F(QuizWindow, EveryWayTextEntersObeysTheFilter) {
    struct Path {
        const char* what;
        std::function<void(QuizWindow&, const QString&)> insert;
    };
    const Path paths[] = {
        {"Shift+Insert",
         [](QuizWindow& d, const QString& t) {
             QGuiApplication::clipboard()->setText(t);
             d.sendKey(Qt::Key_Insert, Qt::ShiftModifier, "");
         }},
        {"context menu",
         [](QuizWindow& d, const QString& t) {
             QGuiApplication::clipboard()->setText(t);
             std::unique_ptr<QMenu> menu(d.box()->createStandardContextMenu());
             QAction* paste = nullptr;
             for (QAction* action : menu->actions()) {
                 if (action->text().startsWith("Klistra")) {
                     paste = action;
                 }
             }
             ASSERT_NE(paste, nullptr);
             ASSERT_TRUE(paste->isEnabled());
             paste->trigger();
             d.flush();
         }},
        {"drag and drop",
         [](QuizWindow& d, const QString& t) {
             QMimeData data;
             data.setText(t);
             const QPointF inside(d.box()->width() - 3, d.box()->height() / 2); // after the text
             QDragEnterEvent enter(inside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(d.box(), &enter);
             QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(d.box(), &drop);
             d.flush();
         }},
        {"input method",
         [](QuizWindow& d, const QString& t) {
             QInputMethodEvent compose;
             compose.setCommitString(t);
             QApplication::sendEvent(d.box(), &compose);
             d.flush();
         }},
    };
    for (const auto& path : paths) {
        restart();
        startDrill(Operation::plus, Level::easy, {{2, 3}});
        typeAnswer("1");
        path.insert(*this, "2,5");
        EXPECT_EQ(box()->text(), "12,5") << path.what << ": allowed text enters";
        EXPECT_FALSE(refused()) << path.what;

        path.insert(*this, "3 a");
        EXPECT_EQ(box()->text(), "12,5") << path.what << ": forbidden text stays out";
        EXPECT_TRUE(refused()) << path.what << ": and the pupil is told";
    }
}

// Under every regional setting the pupil sees a separator that the answer box takes,
// so typing what the program showed is always right.
TEST_F(QuizWindow, TheExpectedAnswerUsesASeparatorThePupilCanType) {
    struct Case {
        const char* locale;
        QString regional; // what the settings give, pinned so the table means something
        const char* shown;
    };
    const Case cases[] = {
        {"sv_SE", ",", "0,13"},          {"en_US", ".", "0.13"},          {"de_DE", ",", "0,13"},
        {"ar_EG", u"\u066b"_qs, "0,13"}, {"fa_IR", u"\u066b"_qs, "0,13"},
    };
    for (const auto& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        ASSERT_EQ(locale.decimalPoint(), c.regional) << c.locale;
        layer.reset();
        flush();
        layer = std::make_unique<WindowLayer>(random, regionalSeparator(locale), [] {});
        layer->start();
        startDrill(Operation::dividedBy, Level::easy, {{1, 8}, {1, 8}});
        typeAnswer("1");
        pressEnter();
        EXPECT_EQ(text("lblFEL"), c.shown) << c.locale;
        typeAnswer(text("lblFEL"));
        EXPECT_FALSE(refused()) << c.locale;
        pressEnter();
        EXPECT_TRUE(shown("lblR")) << c.locale;
    }
}

TEST_F(QuizWindow, TheAnswerBoxMenuSpeaksSwedish) {
    startDrill(Operation::plus, Level::easy, {{2, 3}});
    std::unique_ptr<QMenu> menu(box()->createStandardContextMenu());
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            entries << action->text().section('\t', 0, 0).remove('&');
        }
    }
    EXPECT_EQ(entries, (QStringList{"Ångra", "Gör om", "Klipp ut", "Kopiera", "Klistra in",
                                    "Ta bort", "Markera alla"}));
}

TEST_F(QuizWindow, AMiddleClickPastesTheSelectionOnlyWhenItIsAnAnswer) {
    if (!QGuiApplication::clipboard()->supportsSelection()) {
        GTEST_SKIP() << "this platform has no selection; the X server test covers it";
    }
    startDrill(Operation::plus, Level::easy, {{2, 3}});
    QGuiApplication::clipboard()->setText("4a", QClipboard::Selection);
    QTest::mouseClick(box(), Qt::MiddleButton);
    flush();
    EXPECT_EQ(box()->text(), "");
    EXPECT_TRUE(refused());
}

} // namespace
