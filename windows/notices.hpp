// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The three notices: something is missing (frmFEL), forbidden characters (frmFEL2),
// and the tip that divisions are answered with two decimals (frmTIPS).
#pragma once

#include "ui_frm_fel.h"
#include "ui_frm_fel2.h"
#include "ui_frm_tips.h"
#include "windows/form.hpp"

namespace talsmedja {

class frmFEL final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::missing;
    frmFEL();

private:
    Ui::frmFEL ui;
};

class frmFEL2 final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::forbidden;
    frmFEL2();

private:
    Ui::frmFEL2 ui;
};

class frmTIPS final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::tip;
    frmTIPS();

private:
    Ui::frmTIPS ui;
};

} // namespace talsmedja
