// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the whole application is, set once at start-up: its name, version and desktop
// identity, its icon, its look and quit policy, and Qt's own texts in Swedish.
#pragma once

#include <QLocale>
#include <string>
#include <string_view>

class QApplication;

namespace talsmedja {

// The desktop file's name without ".desktop": the Wayland app id and the X11 hint by
// which a desktop finds the program's launcher and icon.
inline constexpr const char* desktopId = "se.talsmedja.Talsmedja";

// Builds the QApplication, its windows drawn as large as the program's scale rule says for
// the windows the program opened with `address` shows (the same rule as the page's: larger
// for young pupils at arm's length where the screen has room, every control at least 24
// pixels). A display that cannot be reached ends the program here with one line on
// standard error and status 1, instead of Qt's abort.
QApplication* connectToDisplay(int& argc, char** argv, std::string_view address = {});

// Name, version, desktop identity, icon, the common look, the quit policy, and Qt's
// texts (the text boxes' menus) in Swedish whatever the locale, since every other
// text of the program is Swedish.
void setUpApplication(QApplication& app);

// The decimal separator of `locale`'s regional settings (the program makes of it one a
// pupil can type).
std::string regionalSeparator(const QLocale& locale = QLocale::system());

} // namespace talsmedja
