// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The about window: who made the program, and a picture.
#pragma once

#include "ui_frm_info.h"
#include "windows/form.hpp"

namespace talsmedja {

class frmINFO final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::about;
    frmINFO();

private:
    Ui::frmINFO ui;
};

} // namespace talsmedja
