// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The question before the class's results are lost (frmFRÅGA): they live only in their
// window, so closing it with results not saved asks first. "Tillbaka" is first and safe.
#include "core/speech.hpp"
#include "core/window_rules.hpp"

namespace talsmedja::windows::unsaved {
namespace {

using namespace controls::unsaved;

std::vector<Said> says(const WindowContext& w) {
    return {heading(w, fraFRÅGA, messageInWords(w.text(lblFRÅGA)))};
}

constexpr Click clicks[] = {
    on(cmbNEJ, [](WindowContext& w) { w.close(WindowKind::unsaved); }),
    on(cmbJA,
       [](WindowContext& w) {
           // (Its results go with it: nothing is left unsaved.)
           w.close(WindowKind::unsaved);
           w.close(WindowKind::classResults);
       }),
};

} // namespace

const WindowRules& rules() {
    static const WindowRules rules{.clicks = clicks, .says = says};
    return rules;
}

} // namespace talsmedja::windows::unsaved
