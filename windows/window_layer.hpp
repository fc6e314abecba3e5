// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt face of the program. The core's Program decides everything: which windows
// are open, what their controls show, where the focus goes, what a screen reader is
// told. This layer carries out what each of the program's answers says (a window
// opens, closes or becomes active, the focus moves, words are said), and draws each
// window's state onto its widgets; the input unit (input.*) forwards what the pupil does
// and the reader unit (reader.*) puts the program's words where a screen reader finds
// them.
//
// The toolkit's own activation events cannot be trusted to say which window is
// active: the offscreen platform activates every window shown, a bare X server
// activates nothing after a close, and some window managers bounce activation to and
// fro. So the program keeps its own idea of the active window, and this layer asks the
// window system to follow.
#pragma once

#include "core/program.hpp"
#include "core/random_source.hpp"
#include "windows/dialogs.hpp"
#include "windows/form.hpp"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace talsmedja {

class Input;
class Reader;

// Owns every open Qt window: they are created and deleted only here, as the program
// says. Expects the application set up to let the program decide when it ends
// (quitting on the last window closed turned off) and the common look installed.
class WindowLayer final {
public:
    // `separator` is the regional decimal separator; `onEnd` is called when the program
    // ends (after a handler, with no window open). `clock` times a teacher's drill's
    // answers (none: the computer's), and `dialogs` are the desktop's own.
    WindowLayer(RandomSource& random, std::string separator, std::function<void()> onEnd,
                Clock* clock = nullptr, DeskDialogs dialogs = desktopDialogs());
    ~WindowLayer();

    WindowLayer(const WindowLayer&) = delete;
    WindowLayer& operator=(const WindowLayer&) = delete;

    // Start-up: the program opens its first window; `address` is what the program was
    // opened with (a teacher's drill's link), if anything.
    void start(std::string_view address = {});
    // The program runs on, told an address as it changed (a page's, or "talsmedja:…").
    void follow(std::string_view address);

    // Open windows from the bottom to the top of the program's stacking order, the
    // active one, and the open one of a kind.
    std::vector<Form*> openWindows() const;
    Form* active() const;
    Form* window(WindowKind kind) const;

    const Program& program() const { return program_; }

    // Carries out what the program answered. What an answer says while another is being
    // carried out follows it, in order.
    void carryOut(Effects effects);

private:
    void apply(const Effect& effect);
    void save(Form& window, const Effect& effect);
    void readCodes(Form& window, const Effect& effect);
    void draw(Form& window);
    void show(Form& window);
    void focus(Form& window, const std::string& control, bool selects = false);

    Program program_;
    std::function<void()> onEnd_;
    DeskDialogs dialogs_;
    std::map<WindowKind, Form*> forms_; // the open windows, owned
    std::map<const Form*, int> drawn_;  // the state's revision each shows
    std::unique_ptr<Reader> reader_;
    std::unique_ptr<Input> input_;
    std::deque<Effects> pending_;
    bool carrying_ = false;
    bool drawing_ = false;
    bool endTold_ = false;
};

} // namespace talsmedja
