// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The window layer and the windows before the drill: login, about, choice, notices.
#include "tests/support/window_fixture.hpp"

#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

using namespace talsmedja;
using Names = std::vector<std::string>;

namespace {

class Navigation : public test::WindowTest {
protected:
    void logIn(const char* name) { WindowTest::logIn(QString::fromUtf8(name)); }
};

TEST_F(Navigation, StartsInTheLoginWindowWithTheFocusInTheNameBox) {
    EXPECT_EQ(openNames(), Names{"frmLOGIN"});
    EXPECT_EQ(activeName(), "frmLOGIN");
    EXPECT_EQ(focusIn("frmLOGIN"), "txtNAME");
    EXPECT_EQ(window("frmLOGIN")->windowTitle(), "Talsmedja - Login");
}

// Qt builds each key's event in the same place: a new key that first reaches a widget
// around the last key's target is a new key all the same, and the program has it.
TEST_F(Navigation, ANewKeyAtTheLastKeysAddressStillReachesTheProgram) {
    Form* login = window("frmLOGIN");
    QWidget* button = control<QPushButton>("frmLOGIN", "cmbLOGIN");
    std::optional<QKeyEvent> key;
    // A letter on a button: no widget takes it, so it passes up through the window.
    key.emplace(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    key->setTimestamp(1000);
    QApplication::sendEvent(button, &*key);
    flush();
    // Then a key to the window itself, in the same place: the program is told of it (every
    // key it is told of is a step of its own, which it counts).
    const int before = layer->program().revision();
    key.reset();
    key.emplace(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    key->setTimestamp(1010);
    QApplication::sendEvent(login, &*key);
    flush();
    EXPECT_GT(layer->program().revision(), before);
}

TEST_F(Navigation, ANameLeadsToTheChoiceWindowAndIsStoredAsTyped) {
    for (const char* name : {"Åsa Öst", " ", "12345678"}) {
        restart();
        logIn(name);
        EXPECT_EQ(record().name, name);
        EXPECT_EQ(openNames(), Names{"frmALTERNATIV"}) << name;
        EXPECT_EQ(control<QLabel>("frmALTERNATIV", "lblNAME")->text(), QString::fromUtf8(name));
        EXPECT_EQ(ends, 0);
    }
}

TEST_F(Navigation, AnEmptyNameOpensTheNoticeAndTillbakaReturnsToTheNameBox) {
    reachSummary("Tidigare", 10);
    click("frmSUMMA", "cmbBACK"); // "Starta om": the name stays in the record
    click("frmLOGIN", "cmbLOGIN");
    EXPECT_EQ(openNames(), (Names{"frmLOGIN", "frmFEL"}));
    EXPECT_EQ(activeName(), "frmFEL");
    EXPECT_EQ(focusIn("frmFEL"), "cmbBACK");
    EXPECT_EQ(control<QLabel>("frmFEL", "lblFEL")->text(),
              "Det saknas någon uppgift, fyll i denna och försök sedan igen.");
    EXPECT_EQ(record().name, "Tidigare");

    click("frmFEL", "cmbBACK");
    EXPECT_EQ(openNames(), Names{"frmLOGIN"});
    EXPECT_EQ(activeName(), "frmLOGIN");
    EXPECT_EQ(focusIn("frmLOGIN"), "txtNAME");
    EXPECT_EQ(ends, 0);
}

TEST_F(Navigation, TheNameBoxRefusesTheNinthCharacterTypedOrPasted) {
    auto* box = control<QLineEdit>("frmLOGIN", "txtNAME");
    QTest::keyClicks(box, "abcdefghi");
    EXPECT_EQ(box->text(), "abcdefgh");

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); // all of it, erased
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "");
    QGuiApplication::clipboard()->setText("123456789");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "12345678");
}

TEST_F(Navigation, EnterInTheNameBoxDoesNothing) {
    auto* box = control<QLineEdit>("frmLOGIN", "txtNAME");
    QTest::keyClicks(box, "Ada");
    QTest::keyClick(box, Qt::Key_Return);
    flush();
    EXPECT_EQ(openNames(), Names{"frmLOGIN"});
    EXPECT_EQ(record().name, "");
}

TEST_F(Navigation, InfoTwiceLeavesOneAboutWindow) {
    click("frmLOGIN", "cmbINFO");
    EXPECT_EQ(activeName(), "frmINFO");
    click("frmLOGIN", "cmbINFO");
    EXPECT_EQ(openNames(), (Names{"frmLOGIN", "frmINFO"}));
    EXPECT_EQ(activeName(), "frmINFO");

    EXPECT_EQ(control<QLabel>("frmINFO", "Label3")->text(), "Talsmedja");
    EXPECT_EQ(control<QLabel>("frmINFO", "Label4")->text(), "Version 1.00");
    EXPECT_TRUE(control<QLabel>("frmINFO", "Label5")->text().startsWith("By "));
    const QPixmap picture = control<QLabel>("frmINFO", "Image1")->pixmap();
    EXPECT_EQ(picture.size(), QSize(100, 55));
    EXPECT_EQ(focusIn("frmINFO"), "cmbSTÄNG");
}

TEST_F(Navigation, TheAboutWindowKeepsTheProgramRunningUntilItCloses) {
    click("frmLOGIN", "cmbINFO");
    click("frmLOGIN", "cmbSTÄNG");
    EXPECT_EQ(openNames(), Names{"frmINFO"});
    EXPECT_EQ(ends, 0);
    click("frmINFO", "cmbSTÄNG");
    EXPECT_EQ(openNames(), Names{});
    EXPECT_EQ(ends, 1);
}

TEST_F(Navigation, CloseEndsTheProgramWhenItClosesTheLastWindow) {
    click("frmLOGIN", "cmbSTÄNG");
    EXPECT_EQ(ends, 1);
}

TEST_F(Navigation, MovingOnNeverEndsTheProgramInBetween) {
    logIn("Ada");
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(activeName(), "frmALTERNATIV");
    EXPECT_EQ(focusIn("frmALTERNATIV"), "cmbOK");
}

TEST_F(Navigation, AWindowClosedByTheDesktopIsGone) {
    click("frmLOGIN", "cmbINFO");
    window("frmINFO")->close();
    flush();
    EXPECT_EQ(openNames(), Names{"frmLOGIN"});
    EXPECT_EQ(activeName(), "frmLOGIN");
    EXPECT_EQ(focusIn("frmLOGIN"), "txtNAME");
    EXPECT_EQ(ends, 0);

    // Reopened, it starts afresh from its form.
    click("frmLOGIN", "cmbINFO");
    EXPECT_EQ(openNames(), (Names{"frmLOGIN", "frmINFO"}));

    window("frmINFO")->close();
    window("frmLOGIN")->close();
    flush();
    EXPECT_EQ(openNames(), Names{});
    EXPECT_EQ(ends, 1);
}

TEST_F(Navigation, ClickingIntoAnotherWindowMakesItActive) {
    click("frmLOGIN", "cmbINFO");
    ASSERT_EQ(activeName(), "frmINFO");
    auto* frame = control<QGroupBox>("frmLOGIN", "fraLOGIN");
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(activeName(), "frmLOGIN");
    EXPECT_EQ(openNames().back(), "frmLOGIN");
    EXPECT_EQ(focusIn("frmLOGIN"), "txtNAME"); // its activate handler ran

    // Typing into a window also comes back to it.
    QTest::keyClick(control<QAbstractButton>("frmINFO", "cmbSTÄNG"), Qt::Key_Shift);
    EXPECT_EQ(activeName(), "frmINFO");
}

TEST_F(Navigation, ANoticeAlreadyOpenOnlyComesToTheFront) {
    click("frmLOGIN", "cmbLOGIN");
    QWidget* first = window("frmFEL");
    QTest::mouseClick(control<QGroupBox>("frmLOGIN", "fraLOGIN"), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_EQ(activeName(), "frmLOGIN");
    click("frmLOGIN", "cmbLOGIN");
    EXPECT_EQ(window("frmFEL"), first);
    EXPECT_EQ(openNames(), (Names{"frmLOGIN", "frmFEL"}));
    EXPECT_EQ(activeName(), "frmFEL");
}

struct Choice {
    const char* operation; // option name, or nullptr
    const char* level;
};

class ChoiceWindow : public Navigation {
protected:
    void choose(Choice c) {
        if (c.operation) {
            pick(c.operation);
        }
        if (c.level) {
            pick(c.level);
        }
        click("frmALTERNATIV", "cmbOK");
    }
};

TEST_F(ChoiceWindow, AMissingChoiceOpensTheNoticeAndLeavesTheWindow) {
    struct Case {
        Choice choice;
        Operation storedOperation;
    };
    // The previous drill's choices were subtraction and Svår.
    const Case cases[] = {
        {{nullptr, nullptr}, Operation::minus},
        {{"Option3", nullptr}, Operation::times}, // stored before the level is found missing
        {{nullptr, "Option6"}, Operation::minus},
    };
    for (const auto& c : cases) {
        restart();
        logIn("Bo");
        startDrill("Option2", "Option7", Level::hard, {{500, 20}});
        for (int i = 0; i < 10; ++i) {
            answer("480");
        }
        click("frmRÄKNA", "cmbSUMMA");
        click("frmSUMMA", "cmbBACK");
        logIn("Ada");
        choose(c.choice);
        EXPECT_EQ(openNames(), (Names{"frmALTERNATIV", "frmFEL"}));
        EXPECT_EQ(record().operation, c.storedOperation);
        EXPECT_EQ(record().level, Level::hard);
        click("frmFEL", "cmbBACK");
        EXPECT_EQ(activeName(), "frmALTERNATIV");
        if (c.choice.operation) {
            EXPECT_TRUE(control<QRadioButton>("frmALTERNATIV", c.choice.operation)->isChecked());
        }
    }
}

TEST_F(ChoiceWindow, AClickAnywhereOnAnOptionChoosesIt) {
    logIn("Ada");
    auto* level = control<QRadioButton>("frmALTERNATIV", "Option5"); // "Lätt", a short caption
    QTest::mouseClick(level, Qt::LeftButton, {}, QPoint(level->width() - 3, level->height() / 2));
    EXPECT_TRUE(level->isChecked());
}

TEST_F(ChoiceWindow, OptionsOfOneFrameExcludeEachOtherOnly) {
    logIn("Ada");
    for (const char* name :
         {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7"}) {
        EXPECT_FALSE(control<QRadioButton>("frmALTERNATIV", name)->isChecked()) << name;
    }
    pick("Option1");
    pick("Option7");
    pick("Option4");
    EXPECT_FALSE(control<QRadioButton>("frmALTERNATIV", "Option1")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("frmALTERNATIV", "Option7")->isChecked());
}

} // namespace

#include "windows/platform.hpp"

#include <map>

namespace {

TEST(Platform, WaylandDesktopsGoThroughXWaylandFirst) {
    using Env = std::map<std::string, QByteArray>;
    struct Case {
        Env env;
        QByteArray expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"DISPLAY", ":0"}}, ""},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, "xcb;wayland"},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, "xcb;wayland"}, // Qt falls back when X is absent
        {{{"XDG_SESSION_TYPE", "wayland"}}, "xcb;wayland"},
        {{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, ""},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}}, ""},
    };
    for (const auto& c : cases) {
        const auto read = [&](const char* name) {
            const auto it = c.env.find(name);
            return it == c.env.end() ? QByteArray() : it->second;
        };
        EXPECT_EQ(preferredPlatform(read), c.expected) << c.env.size();
    }
}

} // namespace
