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

#include <QPointer>
#include <QWidget>
#include <functional>

class QAccessibleEvent;

namespace talsmedja {

class Form;

class Reader final {
public:
    // `window` finds the open window of a kind.
    Reader(const Program& program, std::function<Form*(WindowKind)> window);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Puts the window's spoken title and what the program says of its controls on their
    // accessible names and descriptions, changing only what differs, so that a screen
    // reader hears each change once.
    void draw(Form& window);
    // Says words on their channel.
    void say(const Effect& effect);

    // While it lives, no change is told to a screen reader: for a window being made and
    // drawn before it shows, whose every name and text a reader reads as it shows. Told
    // one by one, a busy computer's reader works through dozens of such changes before
    // it comes to the window and its focus, and the pupil hears the window late, or
    // not at all once newer news has overtaken it.
    class Quiet {
    public:
        Quiet();
        ~Quiet();
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        void (*before_)(QAccessibleEvent*);
    };

private:
    const Program& program_;
    std::function<Form*(WindowKind)> window_;
    QPointer<QWidget> heardOn_; // the control that carries a window behind's words
};

} // namespace talsmedja
