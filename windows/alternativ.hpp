// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The choice of operation and level; the program decides what "Nästa" does.
#pragma once

#include "ui_frm_alternativ.h"
#include "windows/form.hpp"

namespace talsmedja {

class frmALTERNATIV final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::choice;
    frmALTERNATIV();

private:
    Ui::frmALTERNATIV ui;
};

} // namespace talsmedja
