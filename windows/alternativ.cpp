// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/alternativ.hpp"

#include "windows/notices.hpp"
#include "windows/rakna.hpp"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace talsmedja {
namespace {

using Choice = std::pair<QRadioButton*, std::string_view>;

// The key of the first selected option of a group, or none.
std::optional<std::string_view> chosen(std::initializer_list<Choice> group) {
    for (const auto& [option, key] : group) {
        if (option->isChecked()) {
            return key;
        }
    }
    return std::nullopt;
}

} // namespace

frmALTERNATIV::frmALTERNATIV(WindowLayer& layer) : Form(layer) {
    ui.setupUi(this);
    onClick(ui.cmbOK, [this] { next(); });
}

void frmALTERNATIV::load() {
    ui.lblNAME->setText(toQt(record().namn));
}

void frmALTERNATIV::next() {
    const auto operation = chosen(
        {{ui.Option1, plus}, {ui.Option2, minus}, {ui.Option3, gånger}, {ui.Option4, delat}});
    if (!operation) {
        layer().open<frmFEL>();
        return;
    }
    // Stored before the level is checked: a missing level still leaves it stored.
    record().räknesätt = *operation;

    const auto level = chosen({{ui.Option5, lätt}, {ui.Option6, medel}, {ui.Option7, svår}});
    if (!level) {
        layer().open<frmFEL>();
        return;
    }
    record().nivå = *level;
    layer().close(*this);
    layer().open<frmRÄKNA>();
}

} // namespace talsmedja
