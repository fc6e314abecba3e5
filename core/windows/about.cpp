// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The about window (frmINFO): the maker, the author and the version, as its form has them.
#include "core/window_rules.hpp"

namespace talsmedja::windows::about {
namespace {

using namespace controls::about;

constexpr Click clicks[] = {on(cmbSTÄNG, [](WindowContext& w) { w.close(WindowKind::about); })};

} // namespace

const WindowRules& rules() {
    static const WindowRules rules{.clicks = clicks};
    return rules;
}

} // namespace talsmedja::windows::about
