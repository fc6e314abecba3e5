// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz window, where the drill is played; the program owns the drill and
// marks each answer, and the answer box's guard forwards what the pupil types.
#pragma once

#include "ui_frm_rakna.h"
#include "windows/form.hpp"

namespace talsmedja {

class frmRÄKNA final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::quiz;
    frmRÄKNA();

private:
    Ui::frmRÄKNA ui;
};

} // namespace talsmedja
