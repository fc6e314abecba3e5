// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A program's window layer for one test, with helpers that find windows and controls
// by their names and drive them through real events.
#pragma once

#include "tests/support/scripted_random.hpp"
#include "windows/window_layer.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talsmedja::test {

class WindowTest : public ::testing::Test {
protected:
    WindowTest() { restart(); }
    ~WindowTest() override {
        layer.reset();
        flush();
    }

    // A fresh program: a new layer (and so a new, empty record), nothing open.
    void restart() {
        layer.reset();
        flush();
        ends = 0;
        layer = std::make_unique<WindowLayer>(random, ",", [this] { ++ends; });
    }

    // Lets queued work and pending deletions happen, as the event loop would.
    static void flush() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Record& record() { return layer->record(); }

    QWidget* window(const char* name) const {
        for (QWidget* w : layer->openWindows()) {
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

    ScriptedRandom random{{0.5f}};
    int ends = 0;
    std::unique_ptr<WindowLayer> layer;
};

} // namespace talsmedja::test
