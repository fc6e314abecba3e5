// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The notice that something is missing (frmFEL): its form's message, or the one the
// window that opened it gives (a link that cannot be read, a drill that cannot be made).
#include "core/windows/missing.hpp"

#include "core/speech.hpp"

#include <optional>
#include <utility>

namespace talsmedja::windows::missing {
namespace {

using namespace controls::missing;

// What the next notice tells, and the box it stands beside while it shows.
struct Notice {
    std::optional<std::string> message;
    std::optional<ControlAt> about;
};

void load(WindowContext& w) {
    if (auto message = std::exchange(w.own<Notice>().message, std::nullopt)) {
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
    if (const auto about = std::exchange(w.own<Notice>().about, std::nullopt);
        about && w.isOpen(about->window)) {
        w.focusOnReturn(about->window, about->control);
    }
}

} // namespace

void tell(WindowContext& w, std::string message) {
    w.own<Notice>().message = std::move(message);
    w.open(WindowKind::missing);
}

void tell(WindowContext& w, std::string message, WindowKind window, std::string_view box) {
    w.own<Notice>().about = ControlAt{window, std::string(box)};
    tell(w, std::move(message));
}

const WindowRules& rules() {
    static const WindowRules rules{
        .load = load,
        .clicks = clicks,
        .says = says,
        .unload = unload,
        .standsBeside = [](const WindowContext& w) { return w.own<Notice>().about; },
    };
    return rules;
}

} // namespace talsmedja::windows::missing
