#include "windows/info.hpp"

namespace talsmedja {

frmINFO::frmINFO(WindowLayer& layer) : Form(layer) {
    ui.setupUi(this);
    onClick(ui.cmbSTÄNG, [this] { this->layer().close(*this); });
}

} // namespace talsmedja
