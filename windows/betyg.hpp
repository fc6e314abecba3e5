// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The grade window, as the program fills it in.
#pragma once

#include "ui_frm_betyg.h"
#include "windows/form.hpp"

namespace talsmedja {

class frmBETYG final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::grade;
    frmBETYG();

private:
    Ui::frmBETYG ui;
};

} // namespace talsmedja
