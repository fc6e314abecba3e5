// The choice of operation and level.
#pragma once

#include "windows/window_layer.hpp"

#include "ui_frm_alternativ.h"

namespace talsmedja {

class frmALTERNATIV final : public Form {
public:
    explicit frmALTERNATIV(WindowLayer& layer);
    void load() override;

private:
    void next();

    Ui::frmALTERNATIV ui;
};

} // namespace talsmedja
