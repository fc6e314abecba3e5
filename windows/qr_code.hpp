// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A QR code drawn: the one drawing of a code, on screen and on paper.
#pragma once

#include <QImage>
#include <string>

namespace talsmedja {

// `text` as a QR code at error correction level M, black modules of `scale` pixels on
// white with the quiet zone of four modules readers expect; a null image for text longer
// than any code holds.
QImage qrCodeImage(const std::string& text, int scale);
// The modules a side of that image, or 0.
int qrCodeModules(const std::string& text);

} // namespace talsmedja
