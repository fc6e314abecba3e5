// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.hpp"

#include "core/drill_link.hpp"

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
    const auto misuse = [](const std::string& argument) {
        const bool option = argument.size() > 1 && argument.front() == '-';
        return CommandLine{
            CommandLine::Action::Misuse,
            "talsmedja: " + std::string(option ? "okänd flagga" : "oväntat argument") + " '" +
                argument + "'; se 'talsmedja --help'",
            {}};
    };
    // A link, as a teacher shares it or the desktop hands it over; what it holds is the
    // program's to read.
    if (!isProgramAddress(first)) {
        return misuse(first);
    }
    if (arguments.size() > 1) {
        return misuse(arguments[1]);
    }
    return {CommandLine::Action::Run, {}, first};
}

std::string usageText() {
    return "Användning: talsmedja [FLAGGA | LÄNK]\n"
           "Öva de fyra räknesätten: addition, subtraktion, multiplikation och division.\n"
           "\n"
           "  -h, --help     visa den här hjälpen och avsluta\n"
           "      --version  visa programmets version och avsluta\n"
           "  LÄNK           en övning som läraren har skapat: sidans länk med övningen\n"
           "                 (https://…#ovning=…) eller talsmedja:ovning=…;\n"
           "                 talsmedja:larare öppnar fönstret där läraren skapar övningen,\n"
           "                 talsmedja:klass klassens resultat, och en elevs resultatlänk\n"
           "                 (talsmedja:resultat=…) klassens resultat med det inläst\n"
           "\n"
           "Utan flaggor öppnar programmet sina fönster; det behöver ett grafiskt\n"
           "skrivbord (X11 eller Wayland) och slutar när det sista fönstret stängs.\n";
}

std::string versionText() {
    return "talsmedja " TALSMEDJA_VERSION "\n";
}

} // namespace talsmedja
