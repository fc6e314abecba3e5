// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What only some windows need of the desktop: paper (Qt's print support and its dialog),
// QR codes read in pictures (zbar) and QR codes drawn (the QR encoder). They live in a
// library of their own (talsmedja-parts), loaded the first time one of them is wanted,
// so that a pupil's start, which wants none of them, does not load them: the login
// window comes as fast as a toolkit's least window does.
#pragma once

#include "core/program.hpp"

#include <QImage>
#include <functional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace talsmedja {

// Sets the printer up as the user chooses (a printer, or a PDF file) over `over`; false
// where the user changed their mind. None: the desktop's own print dialog.
using PrintChoice = std::function<bool(QWidget& over, QPrinter& printer)>;

struct DeskParts {
    // What the window shows, on the printer chosen.
    void (*printWindow)(const Program& program, WindowKind window, QWidget& over,
                        const PrintChoice& choose);
    // A teacher's drill on paper: its questions on one page, its key on the next.
    void (*printSheet)(const Sheet& sheet, QWidget& over, const PrintChoice& choose);
    // `text` as a QR code at error correction level M, black modules of `scale` pixels on
    // white with the quiet zone of four modules readers expect; a null image for text
    // longer than any code holds.
    QImage (*qrCodeImage)(const std::string& text, int scale);
    // The modules a side of that image, or 0.
    int (*qrCodeModules)(const std::string& text);
    // The text of every QR code in the picture, in reading order.
    std::vector<std::string> (*qrCodesIn)(const QImage& picture);
};

// The parts, loaded on the first call. (A program that cannot find them was installed
// broken: it says so and stops, rather than print nothing as if it had.)
const DeskParts& deskParts();

} // namespace talsmedja

// The parts' table, as the library gives it.
extern "C" const talsmedja::DeskParts* talsmedjaDeskParts();
