// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/alternativ.hpp"

namespace talsmedja {

frmALTERNATIV::frmALTERNATIV() : Form(kind) {
    ui.setupUi(this);
}

} // namespace talsmedja
