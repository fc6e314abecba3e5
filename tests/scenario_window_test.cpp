// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared pupil scenarios played by the Qt windows on a real X server with a window
// manager (tests/x11/on_desk.py starts them): keys go to the window the X server has
// focused, clicks land on the controls, and what the X server and the widgets then say
// is checked: which window is active, which control has the focus, what each shows.
// What a screen reader hears from the windows is the screen-reader test's to prove.
#include "tests/support/scenarios.hpp"
#include "tests/support/scripted_random.hpp"
#include "windows/window_layer.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace talsmedja;

namespace {

class QtFace {
public:
    QtFace() {
        layer_ = std::make_unique<WindowLayer>(random_, ",", [this] { ended_ = true; });
        layer_->start();
        settle();
    }

    void act(const test::Step& step) {
        if (step.verb == "type") {
            for (const QChar c : QString::fromStdString(step.rest)) {
                QTest::keyClick(keyWindow(), c.toLatin1());
                settle();
            }
        } else if (step.verb == "key") {
            const KeyChord chord = test::chordNamed(step.rest);
            Qt::KeyboardModifiers modifiers;
            modifiers.setFlag(Qt::ControlModifier, chord.ctrl);
            modifiers.setFlag(Qt::AltModifier, chord.alt);
            modifiers.setFlag(Qt::MetaModifier, chord.meta);
            const int key = chord.named == "Enter"       ? Qt::Key_Return
                            : chord.named == "Backspace" ? Qt::Key_Backspace
                            : chord.named == "Escape"    ? Qt::Key_Escape
                            : chord.named == "Tab"       ? Qt::Key_Tab
                                                   : QChar(chord.text.at(0)).toUpper().unicode();
            QTest::keyClick(keyWindow(), static_cast<Qt::Key>(key), modifiers);
        } else if (step.verb == "compose") {
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromStdString(step.rest));
            QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
        } else if (step.verb == "click") {
            QWidget* control = find(step.words.at(0), step.words.at(1));
            ASSERT_TRUE(control) << "line " << step.line;
            QWidget* window = control->window();
            const QPoint at = control->mapTo(window, control->rect().center());
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        } else {
            FAIL() << "line " << step.line << ": no such action " << step.verb;
        }
        settle();
    }

    void expect(const test::Step& step) {
        const std::string where = "line " + std::to_string(step.line);
        if (step.verb == "windows") {
            std::vector<std::string> names;
            for (const Form* form : layer_->openWindows()) {
                EXPECT_TRUE(form->isVisible()) << where;
                names.emplace_back(nameOf(form->kind()));
            }
            EXPECT_EQ(names, step.words) << where;
        } else if (step.verb == "active") {
            // What the X server and the window manager made active.
            const auto* active = dynamic_cast<const Form*>(QApplication::activeWindow());
            EXPECT_EQ(active ? std::string(nameOf(active->kind())) : "", step.rest) << where;
        } else if (step.verb == "focus") {
            const QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus ? focus->objectName().toStdString() : "", step.rest) << where;
        } else if (step.verb == "text") {
            EXPECT_EQ(shownText(find(step.words.at(0), step.words.at(1))), step.after(2)) << where;
        } else if (step.verb != "said" && step.verb != "said~") {
            FAIL() << where << ": no such expectation " << step.verb;
        }
    }

private:
    // Where a pupil's keys go: the window the X server has given the keyboard.
    static QWindow* keyWindow() {
        QWindow* window = QGuiApplication::focusWindow();
        return window;
    }

    QWidget* find(const std::string& window, const std::string& control) const {
        for (Form* form : layer_->openWindows()) {
            if (nameOf(form->kind()) == window) {
                return form->findChild<QWidget*>(QString::fromStdString(control));
            }
        }
        return nullptr;
    }

    static std::string shownText(const QWidget* control) {
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            return label->text().toStdString();
        }
        if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
            return box->text().toStdString();
        }
        if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
            return frame->title().toStdString();
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            return button->text().toStdString();
        }
        return "(no such control)";
    }

    // Until what the action set going has been handled (a refusal is told once the line
    // edit's own work is done), the X server agrees with the program on the active
    // window, and every event that followed has been handled too.
    void settle() {
        QTest::qWait(20);
        QTest::qWaitFor(
            [this] {
                const Form* active = layer_->active();
                return !active || QApplication::activeWindow() == active;
            },
            5000);
        QTest::qWait(20);
    }

    test::ScriptedRandom random_{{0.3f, 0.6f}};
    std::unique_ptr<WindowLayer> layer_;
    bool ended_ = false;
};

TEST(PupilScenarios, PlayedByTheWindowsOnAnXServer) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "meant for a real X server";
    test::playScenarios<QtFace>();
}

} // namespace
