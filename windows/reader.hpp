// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The screen-reader bridge of the Qt face: puts what the program says where a screen
// reader (Orca, through AT-SPI) presents it. A window's spoken title and each control's
// name and description go on the widgets' accessible names and descriptions; the news
// goes to a notification, the one way to say something while the focus stays put; and
// what a window that opened behind says goes with the control that has the focus in
// front.
#pragma once

#include "core/program.hpp"

namespace talsmedja {

class Form;
class WindowLayer;

class Reader final {
public:
    explicit Reader(WindowLayer& layer);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Puts the window's spoken title and what the program says of its controls on their
    // accessible names and descriptions, changing only what differs, so that a screen
    // reader hears each change once.
    void draw(Form& window);
    // Says words on their channel.
    void say(const Effect& effect);

private:
    WindowLayer& layer_;
};

} // namespace talsmedja
