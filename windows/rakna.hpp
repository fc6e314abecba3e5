// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz window, where the drill is played: it owns the drill, shows its question,
// guards the answer box and marks each answer.
#pragma once

#include "core/drill.hpp"
#include "ui_frm_rakna.h"
#include "windows/window_layer.hpp"

#include <optional>

namespace talsmedja {

class frmRÄKNA final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::frmRÄKNA;
    explicit frmRÄKNA(WindowLayer& layer);
    void load() override;
    void activate() override;
    std::vector<Spoken> spoken() const override;

private:
    void Rätta();
    void showDrill();

    Ui::frmRÄKNA ui;
    std::optional<Drill> drill_; // built by load, from the record as it is then
};

} // namespace talsmedja
