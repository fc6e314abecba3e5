// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.hpp"

namespace talsmedja {

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return {};
    }
    const std::string& first = arguments.front();
    // The first argument decides; anything after --help or --version is not read,
    // as with the common tools.
    if (first == "-h" || first == "--help") {
        return {CommandLine::Action::Help, {}};
    }
    if (first == "--version") {
        return {CommandLine::Action::Version, {}};
    }
    const bool option = first.size() > 1 && first.front() == '-';
    return {CommandLine::Action::Misuse,
            "talsmedja: " + std::string(option ? "okänd flagga" : "oväntat argument") + " '" +
                first + "'; se 'talsmedja --help'"};
}

std::string usageText() {
    return "Användning: talsmedja [FLAGGA]\n"
           "Öva de fyra räknesätten: addition, subtraktion, multiplikation och division.\n"
           "\n"
           "  -h, --help     visa den här hjälpen och avsluta\n"
           "      --version  visa programmets version och avsluta\n"
           "\n"
           "Utan flaggor öppnar programmet sina fönster; det behöver ett grafiskt\n"
           "skrivbord (X11 eller Wayland) och slutar när det sista fönstret stängs.\n";
}

std::string versionText() {
    return "talsmedja " TALSMEDJA_VERSION "\n";
}

} // namespace talsmedja
