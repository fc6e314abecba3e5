// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The notice of characters an answer may not hold (frmFEL2).
#include "core/speech.hpp"
#include "core/window_rules.hpp"

namespace talsmedja::windows::forbidden {
namespace {

using namespace controls::forbidden;

// Heard as it reads: its frame, then its message.
std::vector<Said> says(const WindowContext& w) {
    return {heading(w, fraFEL, messageInWords(w.text(lblFEL)))};
}

constexpr Click clicks[] = {
    on(cmbBACK, [](WindowContext& w) { w.close(WindowKind::forbidden); }),
};

} // namespace

const WindowRules& rules() {
    static const WindowRules rules{.clicks = clicks, .says = says};
    return rules;
}

} // namespace talsmedja::windows::forbidden
