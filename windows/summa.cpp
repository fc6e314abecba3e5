// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/summa.hpp"

namespace talsmedja {

frmSUMMA::frmSUMMA() : Form(kind) {
    ui.setupUi(this);
}

} // namespace talsmedja
