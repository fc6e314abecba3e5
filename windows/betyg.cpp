// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/betyg.hpp"

namespace talsmedja {

frmBETYG::frmBETYG() : Form(kind) {
    ui.setupUi(this);
}

} // namespace talsmedja
