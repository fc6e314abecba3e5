// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/window_fitting.hpp"

#include "core/forms.hpp"

namespace talsmedja {
namespace {

// Works out the pixels a control's text can use, then asks fitText for the largest size that shows
// it whole there. fitTexts walks the changed windows and calls fittedIn for each text, which gets
// the room from roomOf; the size goes back into the store. No result is cached here, so a button
// that is shown or hidden counts at the next fitting.
TextRoom roomOf(const ControlStore& store, WindowKind window, const FormControl& c) {
    TextRoom room{c.width, c.height, c.kind == ControlKind::label, {}};
    switch (c.kind) {
    case ControlKind::option:
    case ControlKind::check:
        room.width -= 16; // the indicator, 13 pixels, and the 3 between it and the text
        break;
    case ControlKind::button:
        room.width -= 6;
        break;
    case ControlKind::label:
        for (const FormControl& button : formOf(window).controls) {
            if (button.kind != ControlKind::button || button.parent != c.parent ||
                !store.shows(window, button.name)) {
                continue;
            }
            const bool across = button.x < c.x + c.width && button.x + button.width > c.x;
            const bool down = button.y < c.y + c.height && button.y + button.height > c.y;
            if (across && down && button.x > c.x) {
                // A label at 10,10, 200 wide and 60 high, with a button at 150,50, 25 high, gets a
                // band from 40 to 65 of width 138, which ends 2 pixels before the button.
                room.bands.push_back(
                    {button.y - c.y, button.y + button.height - c.y, button.x - c.x - 2});
            }
        }
        break;
    default:
        break;
    }
    return room;
}

} // namespace

FittedText fittedIn(const ControlStore& store, WindowKind window, std::string_view name) {
    const FormControl* c = controlOf(window, name);
    if (!c) {
        return {};
    }
    return fitText(store.textOf(window, name), roomOf(store, window, *c), {c->bold, c->italic},
                   c->pointSize);
}

void fitTexts(ControlStore& store, const std::vector<WindowKind>& open, int since) {
    for (const WindowKind window : open) {
        if (store.state(window).revision <= since) {
            continue; // nothing in it changed since its texts were last fitted
        }
        for (const FormControl& c : formOf(window).controls) {
            const bool text = c.kind == ControlKind::label || c.kind == ControlKind::option ||
                              c.kind == ControlKind::check || c.kind == ControlKind::button;
            if (!text || !c.picture.empty() || c.role != ControlRole::none) {
                continue;
            }
            // Measured from the form's size, not the one last set, so a text that gets shorter can
            // grow back.
            const double points = fittedIn(store, window, c.name).points;
            const Control* now = store.find(window, c.name);
            // A size already set is replaced only by a different one, even if that is the form's
            // own.
            if (now && now->points ? *now->points != points
                                   : c.kind == ControlKind::label || points != c.pointSize) {
                store.control(window, c.name).points = points;
            }
        }
    }
}

} // namespace talsmedja
