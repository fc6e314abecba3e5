// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The parts' library: its table of what it does (see parts.hpp).
#include "windows/codes.hpp"
#include "windows/parts.hpp"
#include "windows/printing.hpp"
#include "windows/qr_code.hpp"

#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace talsmedja {
namespace {

// Prints on the printer (or into the PDF) the user chooses in the desktop's dialog, or as
// `choose` sets it up.
template <typename Print> void onPrinter(QWidget& over, const PrintChoice& choose, Print print) {
    QPrinter printer(QPrinter::HighResolution);
    bool chosen = false;
    if (choose) {
        chosen = choose(over, printer);
    } else {
        QPrintDialog dialog(&printer, &over);
        dialog.setWindowTitle(QStringLiteral("Skriv ut"));
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (chosen) {
        print(printer);
    }
}

const DeskParts parts{
    .printWindow =
        [](const Program& program, WindowKind window, QWidget& over, const PrintChoice& choose) {
            onPrinter(over, choose,
                      [&](QPrinter& printer) { printWindow(program, window, printer); });
        },
    .printSheet =
        [](const Sheet& sheet, QWidget& over, const PrintChoice& choose) {
            onPrinter(over, choose, [&](QPrinter& printer) { printSheet(sheet, printer); });
        },
    .qrCodeImage = qrCodeImage,
    .qrCodeModules = qrCodeModules,
    .qrCodesIn = qrCodesIn,
};

} // namespace
} // namespace talsmedja

extern "C" const talsmedja::DeskParts* talsmedjaDeskParts() {
    return &talsmedja::parts;
}
