// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: read the command line, connect to the display, let the program open its first window
// and run until the window layer says no window is left.
#include "app/application.hpp"
#include "app/command_line.hpp"
#include "core/random_source.hpp"
#include "windows/platform.hpp"
#include "windows/window_layer.hpp"

#include <QApplication>
#include <algorithm>
#include <iostream>
#include <memory>

int main(int argc, char* argv[]) {
    const talsmedja::CommandLine command =
        talsmedja::readCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    switch (command.action) {
    case talsmedja::CommandLine::Action::Help:
        std::cout << talsmedja::usageText();
        return 0;
    case talsmedja::CommandLine::Action::Version:
        std::cout << talsmedja::versionText();
        return 0;
    case talsmedja::CommandLine::Action::Misuse:
        std::cerr << command.message << '\n';
        return 2;
    case talsmedja::CommandLine::Action::Run:
        break;
    }

    const QByteArray platform =
        talsmedja::preferredPlatform([](const char* name) { return qgetenv(name); });
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
    const std::unique_ptr<QApplication> app(
        talsmedja::connectToDisplay(argc, argv, command.address));
    talsmedja::setUpApplication(*app);
    talsmedja::ClockRandom random;
    talsmedja::WindowLayer layer(random, talsmedja::regionalSeparator(),
                                 [] { QCoreApplication::exit(0); });
    layer.start(command.address);
    return QApplication::exec();
}
