// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Each effect as a face in another language is told it: the name it goes by, and which of
// an effect's fields it carries. The one list of them: the answer's writer follows it, and
// the page's script is given it (effectsJson) and has a handler for every name in it, or
// does not start. A new effect is one line here and a handler in each face.
#pragma once

#include "core/effects.hpp"

#include <array>
#include <string>
#include <string_view>

namespace talsmedja {

enum class EffectField : unsigned {
    control = 1,  // "control": the control it is about
    channel = 2,  // "channel": "opening", "news" or "behind"
    words = 4,    // "words": what is said, copied or saved
    file = 8,     // "file": the name a file is offered under
    selects = 16, // "selects": true where the focus selects a box's text
    sheet = 32,   // "sheet": what goes on paper
};

constexpr unsigned operator|(EffectField a, EffectField b) {
    return unsigned(a) | unsigned(b);
}

struct EffectWire {
    Effect::Kind kind;
    std::string_view name;
    unsigned fields;
};

inline constexpr std::array<EffectWire, 11> effectWires{{
    {Effect::Kind::Open, "open", 0},
    {Effect::Kind::Close, "close", 0},
    {Effect::Kind::Activate, "activate", unsigned(EffectField::selects)},
    {Effect::Kind::Focus, "focus", EffectField::control | EffectField::selects},
    {Effect::Kind::Say, "say", EffectField::channel | EffectField::words},
    {Effect::Kind::Copy, "copy", EffectField::control | EffectField::words},
    {Effect::Kind::Save, "save", EffectField::file | EffectField::words},
    {Effect::Kind::Print, "print", 0},
    {Effect::Kind::ReadCodes, "readCodes", unsigned(EffectField::control)},
    {Effect::Kind::PrintSheet, "printSheet", unsigned(EffectField::sheet)},
    {Effect::Kind::HandOver, "handOver", 0},
}};

// The entry of `kind`.
constexpr const EffectWire& wireOf(Effect::Kind kind) {
    for (const EffectWire& wire : effectWires) {
        if (wire.kind == kind) {
            return wire;
        }
    }
    return effectWires[0];
}

static_assert(
    [] {
        for (int k = 0; k <= int(Effect::Kind::HandOver); ++k) {
            if (wireOf(Effect::Kind(k)).kind != Effect::Kind(k)) {
                return false;
            }
        }
        return true;
    }(),
    "every effect has its entry");

// ["open","close",…]: the names, for the page's script to check it handles each.
std::string effectsJson();

} // namespace talsmedja
