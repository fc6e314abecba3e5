// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/dialogs.hpp"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace talsmedja {

DeskDialogs desktopDialogs() {
    DeskDialogs dialogs;
    dialogs.saveAs = [](QWidget& over, const QString& suggested) -> std::optional<QString> {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString file = QFileDialog::getSaveFileName(
            &over, QStringLiteral("Spara tabellen"), QDir(folder).filePath(suggested),
            QStringLiteral("Kalkylblad, CSV (*.csv)"));
        if (file.isEmpty()) {
            return std::nullopt;
        }
        return file;
    };
    // (print: none, the desktop's own print dialog, which comes with the parts.)
    dialogs.pictures = [](QWidget& over) {
        return QFileDialog::getOpenFileNames(
            &over, QStringLiteral("Bilder med QR-koder"),
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
            QStringLiteral("Bilder (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
    };
    return dialogs;
}

} // namespace talsmedja
