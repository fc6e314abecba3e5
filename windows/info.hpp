// The about window: maker, author, program, version and a small picture.
#pragma once

#include "windows/window_layer.hpp"

#include "ui_frm_info.h"

namespace talsmedja {

class frmINFO final : public Form {
public:
    explicit frmINFO(WindowLayer& layer);

private:
    Ui::frmINFO ui;
};

} // namespace talsmedja
