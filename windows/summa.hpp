// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The summary of a finished drill: name, counts and the share of correct answers.
#pragma once

#include "ui_frm_summa.h"
#include "windows/window_layer.hpp"

namespace talsmedja {

class frmSUMMA final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::frmSUMMA;
    explicit frmSUMMA(WindowLayer& layer);
    void load() override;
    std::vector<Spoken> spoken() const override;

private:
    Ui::frmSUMMA ui;
};

} // namespace talsmedja
