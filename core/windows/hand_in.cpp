// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand-in window (frmLÄMNA): a finished teacher's drill as a result link and its QR
// code, for the pupil to show the teacher's camera or to send where the class sends its
// work. The result goes nowhere else.
#include "core/windows/hand_in.hpp"

#include "core/speech.hpp"

#include <optional>

namespace talsmedja::windows::handIn {
namespace {

using namespace controls::handIn;

// The result of the teacher's drill last finished, and whether it has been handed in: its
// link and code shown.
struct Handing {
    std::optional<HandIn> result;
    bool handedIn = false;
};

void load(WindowContext& w) {
    Handing& handing = w.own<Handing>();
    if (!handing.result) {
        w.close(WindowKind::handIn); // nothing to hand in (the summary offers none then)
        return;
    }
    const std::string link = resultLink(*handing.result, w.page());
    w.control(txtLÄNK).text = link;
    w.control(imgQR).text = link;
    // Shown, it is the pupil's to send or show: the program cannot know that the teacher's
    // camera read it, and asks nothing more of it.
    handing.handedIn = true;
}

std::vector<Said> says(const WindowContext& w) {
    return {heading(w, fraLÄMNA, messageInWords(w.text(lblHUR)))};
}

void copyLink(WindowContext& w) {
    w.copy(txtLÄNK, std::string(w.text(txtLÄNK)));
    // Shown as well as said.
    w.control(lblKOPIERAD).text = "Länken är kopierad.";
    w.say(WindowKind::handIn, Channel::News, "Länken är kopierad.");
}

constexpr Click clicks[] = {
    on(cmbKOPIERA, copyLink),
    on(cmbSTÄNG, [](WindowContext& w) { w.close(WindowKind::handIn); }),
};

} // namespace

void keep(WindowContext& w, HandIn result) {
    w.own<Handing>() = {std::move(result), false};
}

void drop(WindowContext& w) {
    w.own<Handing>() = {};
}

bool holds(const WindowContext& w) {
    return w.own<Handing>().result.has_value();
}

bool losesResult(const WindowContext& w) {
    return holds(w) && !w.own<Handing>().handedIn;
}

const WindowRules& rules() {
    static const WindowRules rules{
        .load = load, .clicks = clicks, .says = says, .holdsUnsaved = losesResult};
    return rules;
}

} // namespace talsmedja::windows::handIn
