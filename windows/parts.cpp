// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/parts.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QString>

// Linked in (the tests link the parts, and need no library to be found), or none.
extern "C" const talsmedja::DeskParts* talsmedjaDeskParts() __attribute__((weak));

namespace talsmedja {

const DeskParts& deskParts() {
    static const DeskParts* parts = [] {
        if (talsmedjaDeskParts) {
            return talsmedjaDeskParts();
        }
        // Beside the program in the build, or where it is installed beside the program:
        // found from the program's own folder, never from anything a user gives it.
        const QDir program(QCoreApplication::applicationDirPath());
        const QStringList places{program.path(),
                                 program.filePath(QStringLiteral(TALSMEDJA_PARTS_FROM_PROGRAM))};
        for (const QString& place : places) {
            QLibrary library(QDir(place).filePath(QStringLiteral("libtalsmedja-parts")));
            if (const auto entry = reinterpret_cast<const DeskParts* (*)()>(
                    library.resolve("talsmedjaDeskParts"))) {
                return entry(); // (the library stays loaded: QLibrary does not unload it)
            }
        }
        qFatal("Talsmedja: libtalsmedja-parts is not beside the program, nor in %s",
               qPrintable(places.last()));
        return static_cast<const DeskParts*>(nullptr);
    }();
    return *parts;
}

} // namespace talsmedja
