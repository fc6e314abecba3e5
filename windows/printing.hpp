// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A window printed as what it shows, laid out for A4: its frame's caption as the heading,
// then each text and each table its form says goes on paper (tables with their headers,
// on every page), in the form's order.
#pragma once

#include "core/program.hpp"

class QPrinter;

namespace talsmedja {

void printWindow(const Program& program, WindowKind window, QPrinter& printer);

// A teacher's drill on paper: its questions in two columns in a large, clear type with
// room to write, the title, a line for the name and the QR code of the drill's link; its
// key on the next page.
void printSheet(const Sheet& sheet, QPrinter& printer);

} // namespace talsmedja
