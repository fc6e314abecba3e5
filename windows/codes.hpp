// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// QR codes read from a picture (a photo, a screenshot, the clipboard's image), by
// Debian's zbar library.
#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace talsmedja {

// The text of every QR code in `picture`, top to bottom as zbar finds them; none for a
// picture without one, or one that is no picture.
std::vector<std::string> qrCodesIn(const QImage& picture);

} // namespace talsmedja
