// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command line asks for. Read before any window system is touched, so that
// --help and --version work in a terminal with no display at all.
#pragma once

#include <string>
#include <vector>

namespace talsmedja {

struct CommandLine {
    enum class Action {
        Run,     // open the program's windows, with `address` if one was given
        Help,    // print the usage text on standard output, status 0
        Version, // print "talsmedja VERSION" on standard output, status 0
        Misuse,  // print `message` on standard error, status 2
    };
    Action action = Action::Run;
    std::string message;
    // A teacher's drill's link ("https://…#ovning=…" or "talsmedja:ovning=…"), or the
    // teacher's window's ("talsmedja:larare"), for the program to open with.
    std::string address;
};

// `arguments` without the program's own name.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

std::string usageText();
std::string versionText();

} // namespace talsmedja
