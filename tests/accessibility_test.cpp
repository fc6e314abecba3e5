// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader and a keyboard-only pupil get: accessible names, the texts the
// labels expose, announcements, and a whole drill without the mouse.
#include "tests/support/window_fixture.hpp"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace talsmedja;
using Names = std::vector<std::string>;

namespace {

QString accessible(QObject* object, QAccessible::Text what = QAccessible::Name) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(what) : QString();
}

class Accessibility : public test::WindowTest {
protected:
    // A key to whatever has the keyboard focus in the program's active window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = layer->active()->focusWidget();
        ASSERT_NE(target, nullptr) << activeName() << " has no focus";
        QTest::keyClick(target, key, modifiers);
        flush();
    }
    void typeText(const QString& text) {
        QTest::keyClicks(layer->active()->focusWidget(), text);
        flush();
    }
};

TEST_F(Accessibility, EveryControlSaysWhatItIsForInSwedish) {
    tour([&](Form& w) {
        for (QWidget* c : w.findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                                 qobject_cast<QGroupBox*>(c) || c->objectName() == "Image1";
            if (!control) {
                continue;
            }
            const QString name = accessible(c);
            const auto where = w.objectName().toStdString() + "." + c->objectName().toStdString();
            EXPECT_FALSE(name.isEmpty()) << where;
            EXPECT_NE(name, c->objectName()) << where;
        }
        if (w.objectName() == "frmRÄKNA") {
            EXPECT_TRUE(accessible(control<QLineEdit>("frmRÄKNA", "txtSvar")).contains("svaret"));
        }
        if (w.objectName() == "frmLOGIN") {
            EXPECT_TRUE(accessible(control<QLineEdit>("frmLOGIN", "txtNAME")).contains("namn"));
        }
    });
}

// A window is heard by its title in words, the same in every face: "Talsmedja, Login",
// and "Talsmedja" for one without a caption.
TEST_F(Accessibility, EveryWindowIsHeardByItsTitle) {
    EXPECT_EQ(accessible(window("frmLOGIN")), "Talsmedja, Login");
    EXPECT_EQ(window("frmLOGIN")->windowTitle(), "Talsmedja - Login");
    click("frmLOGIN", "cmbINFO");
    EXPECT_EQ(accessible(window("frmINFO")), "Talsmedja");
    EXPECT_EQ(window("frmINFO")->windowTitle(), "Talsmedja");
}

TEST_F(Accessibility, LabelsExposeWhatThePupilSeesInReadingOrder) {
    logIn("Ada");
    startDrill("Option1", "Option5", Level::easy, {{7, 5}, {1, 1}});
    const auto label = [&](const char* name) {
        return accessible(control<QLabel>("frmRÄKNA", name));
    };
    // The question as a reader walks the tree: first operand, the sign as a word, second.
    QAccessibleInterface* question =
        QAccessible::queryAccessibleInterface(control<QGroupBox>("frmRÄKNA", "lblTAL"));
    QStringList walked;
    for (int i = 0; i < question->childCount(); ++i) {
        if (question->child(i)->role() == QAccessible::StaticText) {
            walked << question->child(i)->text(QAccessible::Name);
        }
    }
    EXPECT_EQ(walked.mid(0, 3), (QStringList{"7", "plus", "5"}));
    EXPECT_EQ(label("lblTAL1"), "7");
    EXPECT_EQ(label("lblTAL2"), "5");
    EXPECT_EQ(label("lblNAME"), "Ada");
    EXPECT_EQ(label("lblSVARAT"), "0");
    QTest::keyClicks(control<QLineEdit>("frmRÄKNA", "txtSvar"), "12");
    QTest::keyClick(control<QLineEdit>("frmRÄKNA", "txtSvar"), Qt::Key_Return);
    EXPECT_EQ(label("lblR"), "Rätt");
    EXPECT_EQ(label("lblSVARAT"), "1");
    EXPECT_EQ(label("lblRÄTT"), "1");
}

// What a screen reader is told, step by step through a drill and the windows after
// it: each window's outer frame carries what the window says as it opens (heard before
// the focused control), and the focused control carries the news. The X server test
// hears the same through Orca.
TEST_F(Accessibility, WhatAScreenReaderIsToldMatchesTheScreen) {
    logIn("Ada");
    startDrill(
        "Option4", "Option5", Level::easy,
        {{9, 5}, {2, 8}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {1, 1}, {2, 2}});
    const auto name = [&](const char* window, const char* control) {
        return accessible(this->control<QWidget>(window, control)).toStdString();
    };
    const auto description = [&](const char* window, const char* control) {
        return accessible(this->control<QWidget>(window, control), QAccessible::Description)
            .toStdString();
    };
    const std::string tip = "Tips. Du räknar just nu delat och för att undvika problem har jag "
                            "gjort så att du skall svara med två decimaler.";
    EXPECT_EQ(name("frmTIPS", "fraTIPS"), tip);
    EXPECT_EQ(name("frmRÄKNA", "fraRÄKNA"), "Räkna. 9 delat med 5");
    // The tip opened behind the quiz window and never gets the focus: what it says goes
    // with the answer box, which does.
    EXPECT_EQ(description("frmRÄKNA", "txtSvar"), tip);

    // While the focus stays in the answer box, the news is announced: a notification
    // that a reader speaks as it shows.
    const auto announced = [&] {
        for (QWidget* w : window("frmRÄKNA")->findChildren<QWidget*>()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            if (face && face->role() == QAccessible::Notification) {
                return face->text(QAccessible::Name).toStdString();
            }
        }
        return std::string();
    };
    auto* box = control<QLineEdit>("frmRÄKNA", "txtSvar");
    QTest::keyClicks(box, "1,7");
    QTest::keyClick(box, Qt::Key_Return);
    flush();
    EXPECT_EQ(announced(), "Fel, rätt svar 1,8. 2 delat med 8");
    EXPECT_EQ(description("frmRÄKNA", "txtSvar"), "Fel, rätt svar 1,8. 2 delat med 8");
    EXPECT_EQ(description("frmRÄKNA", "Frame2"), "Fel, rätt svar 1,8");
    EXPECT_EQ(name("frmRÄKNA", "fraRÄKNA"), "Räkna. 2 delat med 8");

    // An empty answer hides the mark: nothing stale is left to hear on the way back.
    QTest::keyClick(box, Qt::Key_Return);
    flush();
    EXPECT_EQ(name("frmFEL", "fraFEL"),
              "Fel. Det saknas någon uppgift, fyll i denna och försök sedan igen.");
    click("frmFEL", "cmbBACK");
    EXPECT_EQ(description("frmRÄKNA", "txtSvar"), "");
    EXPECT_EQ(description("frmRÄKNA", "Frame2"), "");

    QTest::keyClicks(box, "a");
    flush();
    EXPECT_EQ(name("frmFEL2", "fraFEL"),
              "Fel. Du har använt otillåtna tecken i ditt svar var god försök igen.");
    click("frmFEL2", "cmbBACK");

    QTest::keyClicks(box, "0,25");
    QTest::keyClick(box, Qt::Key_Return);
    flush();
    EXPECT_EQ(description("frmRÄKNA", "txtSvar"), "Rätt. 3 delat med 3");
    EXPECT_EQ(announced(), "Rätt. 3 delat med 3");
    for (int i = 0; i < 8; ++i) {
        QTest::keyClicks(box, "1");
        QTest::keyClick(box, Qt::Key_Return);
        flush();
    }
    // The focus has moved to the only way on, which first says how the drill ended.
    EXPECT_EQ(focusIn("frmRÄKNA"), "cmbSUMMA");
    EXPECT_EQ(name("frmRÄKNA", "cmbSUMMA"), "Rätt. Övningen är klar. Gå till summeringen");

    click("frmRÄKNA", "cmbSUMMA");
    EXPECT_EQ(name("frmSUMMA", "fraSUMMA"),
              "Summering. Ada, 10 besvarade tal, 9 rätta svar, 90 procent");
    click("frmSUMMA", "cmbBETYG");
    EXPECT_EQ(name("frmBETYG", "fraBETYG"),
              "Betyg. Division på nivån Lätt. Du klarar detta räknesätt på denna nivå galant men "
              "du är alltid välkommen tillbaka för att öva.");
}

// A name is text, never markup: every window that shows it shows (and reads out)
// exactly what was typed.
// A teacher's drill stands where the choice would be: a reader that comes to its label
// hears what it shows, not only that it is the drill.
TEST_F(Accessibility, TheTeachersDrillIsToldByItsLabel) {
    restart("talsmedja:ovning=1&rs=g&tabell=2.5.10&antal=5&igen=1&titel=Tabell+7&k=8240");
    logIn("Ada");
    auto* drill = control<QLabel>("frmALTERNATIV", "lblÖVNING");
    EXPECT_EQ(accessible(drill), "Övningen");
    EXPECT_EQ(accessible(drill, QAccessible::Description),
              "Tabell 7. Multiplikation, tabellerna 2, 5 och 10, 5 tal, missade tal kommer "
              "tillbaka");
    EXPECT_EQ(drill->text(), "\u2068Tabell 7\u2069\n\nMultiplikation, tabellerna 2, 5 och 10, 5 "
                             "tal, missade tal kommer tillbaka.");
}

TEST_F(Accessibility, ANameIsShownExactlyAsTyped) {
    for (const char* name : {"<b>Ada", "a<i>", "&amp;", "<img src=x>", "<img>", "<p>1</p>"}) {
        restart();
        typeText(QString::fromUtf8(name));
        click("frmLOGIN", "cmbLOGIN");
        const auto shownAsTyped = [&](const char* window) {
            auto* label = control<QLabel>(window, "lblNAME");
            // The name box keeps eight characters: "<img src" of "<img src=x>".
            EXPECT_EQ(accessible(label), QString::fromUtf8(name).left(8)) << window;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << window;
        };
        shownAsTyped("frmALTERNATIV");
        startDrill("Option1", "Option5", Level::easy, {{1, 1}});
        shownAsTyped("frmRÄKNA");
        for (int i = 0; i < 10; ++i) {
            answer("2");
        }
        click("frmRÄKNA", "cmbSUMMA");
        shownAsTyped("frmSUMMA");
    }
}

// From the login window to the end of the program with the keyboard alone, moving
// through each window in its tab order; buttons pressed with Space, and again with
// Enter, as on the desktops pupils know.
TEST_F(Accessibility, AWholeDrillWithTheKeyboardAlone) {
    for (const Qt::Key pressKey : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(pressKey == Qt::Key_Space ? "Space" : "Enter");
        restart();
        random.reset({0.5f});
        press(Qt::Key_Tab);
        EXPECT_EQ(focusIn("frmLOGIN"), "cmbLOGIN");
        press(pressKey); // no name yet
        ASSERT_EQ(activeName(), "frmFEL");
        EXPECT_EQ(focusIn("frmFEL"), "cmbBACK");
        press(pressKey);
        ASSERT_EQ(activeName(), "frmLOGIN");
        EXPECT_EQ(focusIn("frmLOGIN"), "txtNAME");
        typeText("Ada");
        press(Qt::Key_Tab);
        EXPECT_EQ(focusIn("frmLOGIN"), "cmbLOGIN");
        press(pressKey);
        ASSERT_EQ(activeName(), "frmALTERNATIV");

        EXPECT_EQ(focusIn("frmALTERNATIV"), "cmbOK");
        press(Qt::Key_Tab);
        EXPECT_EQ(focusIn("frmALTERNATIV"), "Option1");
        press(Qt::Key_Down); // arrows move through a group, Space chooses
        press(Qt::Key_Down);
        EXPECT_EQ(focusIn("frmALTERNATIV"), "Option3");
        press(Qt::Key_Space);
        EXPECT_TRUE(control<QRadioButton>("frmALTERNATIV", "Option3")->isChecked());
        press(Qt::Key_Tab);
        EXPECT_EQ(focusIn("frmALTERNATIV"), "Option5");
        press(Qt::Key_Space);
        EXPECT_TRUE(control<QRadioButton>("frmALTERNATIV", "Option5")->isChecked());
        press(Qt::Key_Tab); // round to the first in the tab order
        EXPECT_EQ(focusIn("frmALTERNATIV"), "cmbOK");
        press(pressKey);
        ASSERT_EQ(activeName(), "frmRÄKNA");

        EXPECT_EQ(focusIn("frmRÄKNA"), "txtSvar");
        press(Qt::Key_Return); // an empty answer; Enter again presses "Tillbaka"
        ASSERT_EQ(activeName(), "frmFEL");
        press(Qt::Key_Return);
        ASSERT_EQ(activeName(), "frmRÄKNA");
        EXPECT_EQ(focusIn("frmRÄKNA"), "txtSvar");
        for (int i = 0; i < 10; ++i) {
            typeText("25");
            press(Qt::Key_Return);
        }
        EXPECT_EQ(focusIn("frmRÄKNA"), "cmbSUMMA");
        press(pressKey);
        ASSERT_EQ(activeName(), "frmSUMMA");

        EXPECT_EQ(focusIn("frmSUMMA"), "cmbBACK");
        press(Qt::Key_Tab);
        EXPECT_EQ(focusIn("frmSUMMA"), "cmbSTÄNG");
        press(Qt::Key_Tab);
        EXPECT_EQ(focusIn("frmSUMMA"), "cmbBETYG");
        press(pressKey);
        ASSERT_EQ(activeName(), "frmBETYG");
        EXPECT_EQ(focusIn("frmBETYG"), "Command1");
        press(pressKey);
        ASSERT_EQ(activeName(), "frmSUMMA");
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focusIn("frmSUMMA"), "cmbSTÄNG");
        press(pressKey);
        EXPECT_EQ(ends, 1);
    }
}

} // namespace
