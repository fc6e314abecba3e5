// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Long runs: a seeded monkey that throws random user events at whatever windows are
// open, and a thousand drills in one process.
//
//   TALSMEDJA_MONKEY_EVENTS=200000 TALSMEDJA_MONKEY_SEED=7 ./robustness_test
#include "tests/support/window_fixture.hpp"
#include "windows/answer_box.hpp"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

using namespace talsmedja;

namespace {

unsigned long fromEnvironment(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value ? std::strtoul(value, nullptr, 10) : fallback;
}

class Robustness : public test::WindowTest {
protected:
    template <typename T> std::vector<T*> usable(QWidget* w) {
        std::vector<T*> found;
        for (T* c : w->findChildren<T*>()) {
            if (c->isVisibleTo(w) && c->isEnabled()) {
                found.push_back(c);
            }
        }
        return found;
    }
};

// Reads a counter the way the quiz window shows it: a whole number, or -1.
int counter(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && QString::number(value) == text ? value : -1;
}

TEST_F(Robustness, MonkeyNeverBreaksTheProgram) {
    const auto seed = static_cast<unsigned>(fromEnvironment("TALSMEDJA_MONKEY_SEED", 20261212));
    const auto events = fromEnvironment("TALSMEDJA_MONKEY_EVENTS", 20000);
    ClockRandom operands(seed); // a seed replays a run exactly
    std::mt19937 dice(seed);
    const auto roll = [&](std::size_t n) {
        return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, n - 1)(dice));
    };
    layer = std::make_unique<WindowLayer>(operands, ",", [this] { ++ends; });
    layer->start();

    const int keys[] = {Qt::Key_0,      Qt::Key_1,      Qt::Key_5,     Qt::Key_9,
                        Qt::Key_Comma,  Qt::Key_Period, Qt::Key_Minus, Qt::Key_A,
                        Qt::Key_Space,  Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace,
                        Qt::Key_Escape, Qt::Key_Tab,    Qt::Key_Left,  Qt::Key_Delete,
                        Qt::Key_V,      Qt::Key_Insert, Qt::Key_Home,  Qt::Key_Adiaeresis};
    const Qt::KeyboardModifiers modifiers[] = {
        Qt::NoModifier,      Qt::NoModifier,  Qt::NoModifier,    Qt::ShiftModifier,
        Qt::ControlModifier, Qt::AltModifier, Qt::KeypadModifier};
    int restarts = 0;
    std::map<QString, int> seen; // how often each window was open after an event

    for (unsigned long event = 0; event < events; ++event) {
        const auto& open = layer->openWindows();
        ASSERT_FALSE(open.empty());
        QWidget* target = open[roll(open.size())];
        std::ostringstream what;
        what << "seed " << seed << ", event " << event << ": ";

        switch (roll(10)) {
        case 0:
        case 1:
        case 2: { // a key, to whatever has the focus in that window
            QWidget* receiver = target->focusWidget() ? target->focusWidget() : target;
            const int key = keys[roll(std::size(keys))];
            const auto mods = modifiers[roll(std::size(modifiers))];
            what << "key " << key << " with " << mods.toInt() << " to "
                 << receiver->objectName().toStdString();
            QTest::keyClick(receiver, static_cast<Qt::Key>(key), mods);
            break;
        }
        case 3: { // a raw character, control characters included
            QWidget* receiver = target->focusWidget() ? target->focusWidget() : target;
            const QChar c(static_cast<char16_t>(roll(128)));
            what << "character " << int(c.unicode()) << " to "
                 << receiver->objectName().toStdString();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(receiver, &press);
            break;
        }
        case 4:
        case 5:
        case 6: { // a button
            const auto buttons = usable<QPushButton>(target);
            if (buttons.empty()) {
                continue;
            }
            QPushButton* b = buttons[roll(buttons.size())];
            what << "click " << target->objectName().toStdString() << "."
                 << b->objectName().toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
            break;
        }
        case 7:
        case 8: { // an option button
            const auto options = usable<QRadioButton>(target);
            if (options.empty()) {
                continue;
            }
            QRadioButton* o = options[roll(options.size())];
            what << "pick " << o->objectName().toStdString();
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
            break;
        }
        case 9: // the desktop closes a window, now and then
            if (roll(8) != 0) {
                continue;
            }
            what << "desktop closes " << target->objectName().toStdString();
            target->close();
            break;
        }
        flush();
        SCOPED_TRACE(what.str());

        // At most one window of a kind, and no window shown that the layer forgot.
        std::map<QString, int> kinds;
        for (QWidget* w : layer->openWindows()) {
            ASSERT_EQ(++kinds[w->objectName()], 1) << w->objectName().toStdString();
            ++seen[w->objectName()];
        }
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            shown += w->isVisible() && dynamic_cast<Form*>(w);
        }
        ASSERT_EQ(shown, static_cast<int>(layer->openWindows().size()));

        if (QWidget* quiz = window("frmRÄKNA")) {
            const int answered = counter(quiz->findChild<QLabel*>("lblSVARAT")->text());
            const int correct = counter(quiz->findChild<QLabel*>("lblRÄTT")->text());
            ASSERT_TRUE(answered >= 0 && answered <= 10) << answered;
            ASSERT_TRUE(correct >= 0 && correct <= answered) << correct;
            if (answered > 0) {
                ASSERT_EQ(record().answeredCount, answered);
                ASSERT_EQ(record().correctCount, correct);
            }
            ASSERT_TRUE(isAnswerText(quiz->findChild<QLineEdit*>("txtSvar")->text().toStdString()));
        }

        // Running exactly while a window is open; then start afresh.
        if (layer->openWindows().empty()) {
            ASSERT_EQ(ends, 1);
            ends = 0;
            ++restarts;
            layer->start();
        } else {
            ASSERT_EQ(ends, 0);
        }
    }
    std::cout << events << " events, " << restarts << " restarts; open after an event:";
    for (const auto& [name, count] : seen) {
        std::cout << " " << name.toStdString() << " " << count;
    }
    std::cout << "\n";
    // A monkey that never gets past the login window proves little.
    EXPECT_GT(seen["frmRÄKNA"], 0);
    EXPECT_GT(seen["frmSUMMA"], 0);
}

class ThousandDrills : public test::WindowTest {
protected:
    void oneDrill() {
        QTest::keyClicks(control<QLineEdit>("frmLOGIN", "txtNAME"), "Ada");
        click("frmLOGIN", "cmbLOGIN");
        for (const char* option : {"Option4", "Option7"}) {
            auto* o = control<QRadioButton>("frmALTERNATIV", option);
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
        }
        click("frmALTERNATIV", "cmbOK");
        for (int i = 0; i < 10; ++i) {
            QTest::keyClicks(control<QLineEdit>("frmRÄKNA", "txtSvar"), "1,5");
            click("frmRÄKNA", "cmbOK");
        }
        click("frmRÄKNA", "cmbSUMMA");
        click("frmSUMMA", "cmbBETYG");
        click("frmBETYG", "Command1");
        click("frmSUMMA", "cmbBACK");
        flush();
    }
};

TEST_F(ThousandDrills, LeaveNoWidgetBehind) {
    oneDrill();
    const auto afterOne = QApplication::allWidgets().size();
    for (int i = 1; i < 1000; ++i) {
        oneDrill();
        ASSERT_EQ(record().answeredCount, 10);
    }
    EXPECT_EQ(QApplication::allWidgets().size(), afterOne);
    EXPECT_EQ(ends, 0);
}

} // namespace
