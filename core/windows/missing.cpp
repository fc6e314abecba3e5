// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The notice that something is missing (frmFEL): its form's message, or the one the
// window that opened it gives (a link that cannot be read, a drill that cannot be made).
#include "core/speech.hpp"
#include "core/window_rules.hpp"

namespace talsmedja::windows::missing {
namespace {

using namespace controls::missing;

void load(WindowContext& w) {
    if (auto message = w.takeNoticeMessage()) {
        w.control(lblFEL).text = std::move(*message);
    }
}

// Heard as it reads: its frame, then its message.
std::vector<Said> says(const WindowContext& w) {
    return {heading(w, fraFEL, messageInWords(w.text(lblFEL)))};
}

constexpr Click clicks[] = {on(cmbBACK, [](WindowContext& w) { w.close(WindowKind::missing); })};

// Read, the notice gives the focus to the box it was about.
void unload(WindowContext& w) {
    if (const auto about = w.takeNoticeAbout(); about && w.isOpen(about->first)) {
        w.focusOnReturn(about->first, about->second);
    }
}

} // namespace

const WindowRules& rules() {
    static const WindowRules rules{.load = load, .clicks = clicks, .says = says, .unload = unload};
    return rules;
}

} // namespace talsmedja::windows::missing
