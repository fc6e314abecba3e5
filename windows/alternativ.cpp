// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/alternativ.hpp"

#include "windows/notices.hpp"
#include "windows/rakna.hpp"

#include <initializer_list>
#include <optional>
#include <utility>

namespace talsmedja {
namespace {

// The value of the first selected option of a group, or none.
template <typename T>
std::optional<T> chosen(std::initializer_list<std::pair<QRadioButton*, T>> group) {
    for (const auto& [option, key] : group) {
        if (option->isChecked()) {
            return key;
        }
    }
    return std::nullopt;
}

} // namespace

frmALTERNATIV::frmALTERNATIV(WindowLayer& layer) : Form(layer, kind) {
    ui.setupUi(this);
    onClick(ui.cmbOK, [this] { next(); });
}

void frmALTERNATIV::load() {
    ui.lblNAME->setText(toQt(record().namn));
}

void frmALTERNATIV::next() {
    const auto operation = chosen<Operation>({{ui.Option1, Operation::plus},
                                              {ui.Option2, Operation::minus},
                                              {ui.Option3, Operation::gånger},
                                              {ui.Option4, Operation::delat}});
    if (!operation) {
        layer().open<frmFEL>();
        return;
    }
    // Stored before the level is checked: a missing level still leaves it stored.
    record().räknesätt = operation;

    const auto level = chosen<Level>(
        {{ui.Option5, Level::lätt}, {ui.Option6, Level::medel}, {ui.Option7, Level::svår}});
    if (!level) {
        layer().open<frmFEL>();
        return;
    }
    record().nivå = level;
    layer().close(*this);
    layer().open<frmRÄKNA>();
}

} // namespace talsmedja
