// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The question before a teacher's drill's result is lost (frmOINLÄMNAD): a pupil who
// leaves the summary, or the finished drill, before handing the result in is asked first.
// "Lämna in" comes first and is safe; "Gå vidare" goes the way the pupil chose, and the
// result is gone.
#include "core/windows/not_handed_in.hpp"

#include "core/speech.hpp"
#include "core/windows/hand_in.hpp"

#include <optional>
#include <utility>

namespace talsmedja::windows::notHandedIn {
namespace {

using namespace controls::notHandedIn;

// The way out that waits on the question.
struct Waiting {
    std::optional<Leaving> leaving;
};

std::vector<Said> says(const WindowContext& w) {
    return {heading(w, fraOINLÄMNAD, messageInWords(w.text(lblOINLÄMNAD)))};
}

void handIn(WindowContext& w) {
    const auto leaving = std::exchange(w.own<Waiting>().leaving, std::nullopt);
    w.close(WindowKind::notHandedIn);
    if (leaving && leaving->closes == WindowKind::quiz && w.isOpen(WindowKind::quiz)) {
        w.close(WindowKind::quiz);
        w.open(WindowKind::summary);
    }
    w.open(WindowKind::handIn);
}

void goOn(WindowContext& w) {
    const auto leaving = std::exchange(w.own<Waiting>().leaving, std::nullopt);
    handIn::drop(w); // the pupil chose to leave it
    w.close(WindowKind::notHandedIn);
    if (!leaving) {
        return;
    }
    w.close(leaving->closes);
    if (leaving->restarts) {
        w.open(WindowKind::login);
    }
}

constexpr Click clicks[] = {
    on(cmbLÄMNA, handIn),
    on(cmbÄNDÅ, goOn),
};

} // namespace

bool askFirst(WindowContext& w, Leaving leaving) {
    if (!handIn::losesResult(w)) {
        return false;
    }
    w.own<Waiting>().leaving = leaving;
    w.open(WindowKind::notHandedIn);
    return true;
}

const WindowRules& rules() {
    static const WindowRules rules{
        .clicks = clicks,
        .says = says,
        // Closed by the desktop, it is as if not asked: the pupil stays where they were.
        .unload = [](WindowContext& w) { w.own<Waiting>().leaving.reset(); },
    };
    return rules;
}

} // namespace talsmedja::windows::notHandedIn
