// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// GoogleTest's main for tests that drive real widgets: one QApplication for the run,
// set up as the program sets up its own, on the offscreen platform unless the
// environment names another.
#include "app/application.hpp"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The offscreen platform cannot raise windows and says so every time; that says
// nothing about the program.
QtMessageHandler defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("does not support raise()")) {
        return;
    }
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    defaultHandler = qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    talsmedja::setUpApplication(app); // as the program does: Qt's texts in Swedish
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
