// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The one look every window shares: no border or title bar, fixed size, kept out of
// the task bar, the desktop's button-shadow colour behind everything but text boxes,
// "MS Sans Serif" 8.25 pt (Liberation Sans stands in), opaque word-wrapped labels.
// Forms only say what differs (bold, a larger size, a colour); this file does the rest.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace talsmedja {

// Installs the shared style and font substitution. Safe to call again.
void installLook();

// Gives a freshly built window the common look. Call before it is first shown.
void applyLook(QWidget& window);

// Shows `text` in the picture as a QR code, black on white with its quiet zone, in
// whole pixels per module as large as the picture holds; empty text shows nothing.
void showQrCode(QLabel& picture, const QString& text);

} // namespace talsmedja
