// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's own dialogs, which the Qt face opens where the program asks for a file
// to be saved, a window to be printed or QR codes to be read from pictures. Tests put
// their own in place, which answer at once.
#pragma once

#include "windows/parts.hpp"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace talsmedja {

struct DeskDialogs {
    // Where to save a file offered under `suggested`; none where the user chose none.
    std::function<std::optional<QString>(QWidget& over, const QString& suggested)> saveAs;
    // The printer set up as the user chose (a printer, or a PDF file); false where the
    // user changed their mind. None: the desktop's print dialog (see parts.hpp).
    PrintChoice print;
    // The pictures to read QR codes from; none where the user chose none.
    std::function<QStringList(QWidget& over)> pictures;
};

// Qt's file and print dialogs, in Swedish as the application's translations give them.
DeskDialogs desktopDialogs();

} // namespace talsmedja
