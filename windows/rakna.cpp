// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/rakna.hpp"

namespace talsmedja {

frmRÄKNA::frmRÄKNA() : Form(kind) {
    ui.setupUi(this);
    // The form lists controls in tab order; "Gå till summering" must still lie in front
    // of the frames it overlaps once it shows.
    ui.cmbSUMMA->raise();
}

} // namespace talsmedja
