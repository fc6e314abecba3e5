// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The division tip (frmTIPS), which opens behind the quiz window as a division drill
// starts.
#include "core/speech.hpp"
#include "core/window_rules.hpp"

namespace talsmedja::windows::tip {
namespace {

using namespace controls::tip;

// Heard as it reads: its frame, then its advice (its run of spaces, laid out for the
// screen, closed up).
std::vector<Said> says(const WindowContext& w) {
    return {heading(w, fraTIPS, messageInWords(w.text(lblTIPS)))};
}

constexpr Click clicks[] = {on(Command1, [](WindowContext& w) { w.close(WindowKind::tip); })};

} // namespace

const WindowRules& rules() {
    static const WindowRules rules{.clicks = clicks, .says = says};
    return rules;
}

} // namespace talsmedja::windows::tip
