// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/login.hpp"

namespace talsmedja {

frmLOGIN::frmLOGIN() : Form(kind) {
    ui.setupUi(this);
}

} // namespace talsmedja
