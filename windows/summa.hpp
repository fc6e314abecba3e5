// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The summary of a finished drill, as the program fills it in.
#pragma once

#include "ui_frm_summa.h"
#include "windows/form.hpp"

namespace talsmedja {

class frmSUMMA final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::summary;
    frmSUMMA();

private:
    Ui::frmSUMMA ui;
};

} // namespace talsmedja
