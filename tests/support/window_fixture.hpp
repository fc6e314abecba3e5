// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A program's window layer for one test, started, with helpers that find windows and
// controls by their names and drive them through real events, as a pupil does: every
// window is reached the pupil's way.
#pragma once

#include "core/drill.hpp"
#include "tests/support/scripted_random.hpp"
#include "windows/window_layer.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace talsmedja::test {

class WindowTest : public ::testing::Test {
protected:
    WindowTest() { restart(); }
    ~WindowTest() override {
        layer.reset();
        flush();
    }

    // A fresh program (and so a new, empty record), started: the login window is open.
    // `address` is what it is opened with (a teacher's drill's link), if anything.
    void restart(std::string_view address = {}) {
        layer.reset();
        flush();
        ends = 0;
        layer = std::make_unique<WindowLayer>(random, ",", [this] { ++ends; });
        layer->start(address);
        flush();
    }

    // Lets queued work and pending deletions happen, as the event loop would.
    static void flush() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const Record& record() const { return layer->program().record(); }

    Form* window(const char* name) const {
        for (Form* w : layer->openWindows()) {
            if (w->objectName() == QString::fromUtf8(name)) {
                return w;
            }
        }
        return nullptr;
    }

    // The names of the open windows, bottom to top.
    std::vector<std::string> openNames() const {
        std::vector<std::string> names;
        for (QWidget* w : layer->openWindows()) {
            names.push_back(w->objectName().toStdString());
        }
        return names;
    }

    std::string activeName() const {
        return layer->active() ? layer->active()->objectName().toStdString() : "";
    }

    template <typename T = QWidget> T* control(const char* windowName, const char* name) const {
        QWidget* w = window(windowName);
        if (!w) {
            ADD_FAILURE() << windowName << " is not open";
            return nullptr;
        }
        auto* found = w->findChild<T*>(QString::fromUtf8(name));
        if (!found) {
            ADD_FAILURE() << windowName << " has no " << name;
        }
        return found;
    }

    void click(const char* windowName, const char* button) {
        auto* b = control<QAbstractButton>(windowName, button);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button << " cannot be clicked";
        QTest::mouseClick(b, Qt::LeftButton);
        flush();
    }

    // Which control of the window has the keyboard focus, by name.
    std::string focusIn(const char* windowName) const {
        QWidget* w = window(windowName);
        if (!w || !w->focusWidget()) {
            return "";
        }
        return w->focusWidget()->objectName().toStdString();
    }

    // The pupil's way on: a name typed and "Logga in".
    void logIn(const QString& name) {
        QTest::keyClicks(control<QLineEdit>("frmLOGIN", "txtNAME"), name);
        click("frmLOGIN", "cmbLOGIN");
    }

    // A click on an option's round indicator, where a click always lands.
    void pick(const char* option) {
        auto* button = control<QRadioButton>("frmALTERNATIV", option);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        flush();
    }

    // From the choice window: a drill on the options `operation` and `level` (the level's
    // range is `range`), whose questions are `pairs`.
    void startDrill(const char* operation, const char* level, Level range,
                    const std::vector<std::pair<int, int>>& pairs) {
        const auto r = rangeFor(range);
        random.playPairs(pairs, r.lowest, r.end);
        pick(operation);
        pick(level);
        click("frmALTERNATIV", "cmbOK");
    }

    // Types `text` into the answer box and presses Enter.
    void answer(const QString& text) {
        auto* box = control<QLineEdit>("frmRÄKNA", "txtSvar");
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        flush();
    }

    // From the login window to the summary of an addition drill on "Lätt" (every
    // question 1 + 1) with `right` of ten answers right.
    void reachSummary(const QString& name, int right) {
        logIn(name);
        startDrill("Option1", "Option5", Level::easy, {{1, 1}});
        for (int i = 0; i < 10; ++i) {
            answer(i < right ? "2" : "3");
        }
        click("frmRÄKNA", "cmbSUMMA");
    }

    // Every kind of window, each reached the pupil's way and handed to `visit` while it is
    // the active one: login, about, the missing notice, choice, quiz with the division tip
    // behind it, the forbidden-character notice, summary and grade (of a drill with nine
    // answers right).
    void tour(const std::function<void(Form&)>& visit) {
        const auto here = [&](const char* name) {
            Form* w = window(name);
            ASSERT_NE(w, nullptr) << name;
            visit(*w);
        };
        here("frmLOGIN");
        click("frmLOGIN", "cmbINFO");
        here("frmINFO");
        click("frmINFO", "cmbSTÄNG");
        click("frmLOGIN", "cmbLOGIN");
        here("frmFEL");
        click("frmFEL", "cmbBACK");
        logIn("Ada");
        here("frmALTERNATIV");
        startDrill("Option4", "Option6", Level::medium, {{20, 40}});
        here("frmTIPS");
        here("frmRÄKNA");
        QTest::keyClicks(control<QLineEdit>("frmRÄKNA", "txtSvar"), "x");
        flush();
        here("frmFEL2");
        click("frmFEL2", "cmbBACK");
        for (int i = 0; i < 10; ++i) {
            answer(i < 9 ? "0,5" : "1");
        }
        click("frmRÄKNA", "cmbSUMMA");
        here("frmSUMMA");
        click("frmSUMMA", "cmbBETYG");
        here("frmBETYG");
    }

    ScriptedRandom random{{0.5f}};
    int ends = 0;
    std::unique_ptr<WindowLayer> layer;
};

} // namespace talsmedja::test
