// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/notices.hpp"

namespace talsmedja {

frmFEL::frmFEL() : Form(kind) {
    ui.setupUi(this);
}

frmFEL2::frmFEL2() : Form(kind) {
    ui.setupUi(this);
}

frmTIPS::frmTIPS() : Form(kind) {
    ui.setupUi(this);
}

} // namespace talsmedja
