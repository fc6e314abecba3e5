// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The grade: the drill's operation and level and one assessment text.
#pragma once

#include "ui_frm_betyg.h"
#include "windows/window_layer.hpp"

namespace talsmedja {

class frmBETYG final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::frmBETYG;
    explicit frmBETYG(WindowLayer& layer);
    void load() override;
    std::vector<Spoken> spoken() const override;

private:
    Ui::frmBETYG ui;
};

} // namespace talsmedja
