// The summary of a finished drill: name, counts and the share of correct answers.
#pragma once

#include "windows/window_layer.hpp"

#include "ui_frm_summa.h"

namespace talsmedja {

class frmSUMMA final : public Form {
public:
    explicit frmSUMMA(WindowLayer& layer);
    void load() override;

private:
    Ui::frmSUMMA ui;
};

} // namespace talsmedja
