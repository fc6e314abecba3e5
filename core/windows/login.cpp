// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The login window (frmLOGIN): the program's first window, where the pupil types a name.
#include "core/window_rules.hpp"

namespace talsmedja::windows::login {
namespace {

using namespace controls::login;

// The name is taken exactly as typed, spaces included; only an empty one is refused.
void logIn(WindowContext& w) {
    const std::string_view name = w.text(txtNAME);
    if (name.empty()) {
        w.open(WindowKind::missing);
        return;
    }
    w.record().name = std::string(name);
    w.close(WindowKind::login);
    w.open(WindowKind::choice);
}

constexpr Click clicks[] = {
    on(cmbLOGIN, logIn),
    on(cmbINFO, [](WindowContext& w) { w.open(WindowKind::about); }),
    on(cmbSTÄNG, [](WindowContext& w) { w.close(WindowKind::login); }),
};

} // namespace

const WindowRules& rules() {
    static const WindowRules rules{.clicks = clicks};
    return rules;
}

} // namespace talsmedja::windows::login
