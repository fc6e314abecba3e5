// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/effect_order.hpp"

#include <algorithm>
#include <utility>

namespace talsmedja {

InFaceOrder inFaceOrder(Effects done, const ActionEnd& end) {
    InFaceOrder out;
    for (Effect& e : done) {
        if (e.kind == Effect::Kind::Open || e.kind == Effect::Kind::Close) {
            out.effects.push_back(std::move(e));
        }
    }
    const auto active = end.windows.active();
    bool activated = false;
    bool focused = false;
    bool selects = false; // as the last move of the focus in the active window said
    for (const Effect& e : done) {
        activated = activated || (e.kind == Effect::Kind::Activate && e.window == active);
        if (e.kind == Effect::Kind::Focus && e.window == active) {
            focused = true;
            selects = e.selects;
        }
    }
    if (active && (activated || focused)) {
        out.effects.push_back({activated ? Effect::Kind::Activate : Effect::Kind::Focus, *active,
                               std::string(end.focus)});
        out.effects.back().selects = selects;
    }
    // A window the focus comes back to says again what it said as it opened, as the
    // focus enters it: the quiz window its question.
    const bool opened = std::any_of(done.begin(), done.end(), [&](const Effect& e) {
        return e.kind == Effect::Kind::Open && e.window == active;
    });
    if (active && activated && active != end.activeBefore && !opened) {
        out.effects.push_back(
            {Effect::Kind::Say, *active, {}, Channel::Opening, end.openingWords(*active)});
    }
    for (Effect& e : done) {
        switch (e.kind) {
        case Effect::Kind::Open:
        case Effect::Kind::Close:
        case Effect::Kind::Activate:
        case Effect::Kind::Focus:
            continue; // placed above
        case Effect::Kind::Say:
            break;
        default:
            // Every other effect, in the order done, before the words that say it is done.
            out.effects.push_back(std::move(e));
            continue;
        }
        if (e.channel == Channel::Opening) {
            if (!end.windows.isOpen(e.window)) {
                continue; // it closed again before anyone could hear it
            }
            if (e.window != active) {
                e.channel = Channel::Behind; // no focus will enter it
                if (active) {
                    std::string& heard =
                        out.heardBehind ? *out.heardBehind : out.heardBehind.emplace();
                    heard += (heard.empty() ? "" : " ") + e.words;
                }
            }
        }
        out.effects.push_back(std::move(e));
    }
    return out;
}

} // namespace talsmedja
