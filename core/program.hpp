// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The program without a face: its windows and every decision their handlers make.
// A face (the Qt windows, a web page) forwards what the pupil does ("this button was
// clicked", "this key was pressed in the answer box", "the desktop closed this window")
// and draws what the state says: which windows are open in what order, which is
// active, each control's text, visibility, enabled and checked state, where the focus
// is, and what a screen reader is told. Each call that a pupil's action makes returns
// what is to be said because of it; reading the state changes nothing.
#pragma once

#include "core/answer_keys.hpp"
#include "core/drill.hpp"
#include "core/random_source.hpp"
#include "core/record.hpp"
#include "core/window_model.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

// A control as the program has it; what is not set stays as the window's form says.
struct Control {
    std::optional<std::string> text;
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<bool> checked;
};

// What a screen reader is told about one control: its whole name, and a description.
struct Said {
    std::string control;
    std::string name;
    std::string description;
};

struct WindowState {
    std::map<std::string, Control, std::less<>> controls;
    // The control that has the keyboard focus in this window, or gets it when the
    // window is active: set by the program and by the pupil's own moves alike.
    std::string focus;
    // Counts the program's own focus moves; a face moves the focus only when this
    // changes or the window becomes active, so that the pupil's Tab presses stand.
    int focusMoves = 0;
    // The program's revision when anything a face draws in this window last changed.
    int revision = 0;
};

// Something the program says because of what the pupil did.
struct Spoken {
    enum class Kind {
        Opening, // what a window says as it opens: its outer frame's name
        News,    // said at once wherever the focus is: the mark and the next question
    };
    WindowKind window;
    Kind kind;
    std::string words;

    friend bool operator==(const Spoken&, const Spoken&) = default;
};
using Reply = std::vector<Spoken>;

// What a key in the answer box does, and what it made the program say.
struct KeyReply {
    KeyAction action;
    Reply said;
};

class Program {
public:
    // `regionalSeparator` is the platform's decimal separator; the program writes the
    // one writtenSeparator makes of it. The source must outlive the program.
    Program(RandomSource& random, std::string_view regionalSeparator);

    // Start-up: the first window opens.
    Reply start();

    // What the pupil does. A window or control that is not open is no one's to act on.
    Reply clicked(WindowKind window, std::string_view control);
    Reply chose(WindowKind window, std::string_view option); // an option button
    // The pupil changed a text box's text, by whatever way text arrives. The answer box
    // holds only what an answer may hold: other text is refused, the box keeps what it
    // held (a face puts that back) and the pupil is told.
    Reply typed(WindowKind window, std::string_view box, std::string text);
    // A key pressed in the answer box, before the box sees it.
    KeyReply keyInAnswerBox(const KeyChord& chord);
    // The mouse was pressed on a control (or on the window itself, "" ): the window
    // becomes active if it was not, and a control that takes the focus gets it; a
    // click anywhere else leaves the focus where it was.
    Reply pressed(WindowKind window, std::string_view control);
    // A key in another open window: it becomes the active one first.
    Reply cameBackTo(WindowKind window);
    // The pupil moved the focus within a window (arrow keys in a group of options, a
    // toolkit's own moves); no handler runs.
    void focusMoved(WindowKind window, std::string_view control);
    // Tab (or Shift+Tab) in a window: the focus goes to the next control in its tab
    // order that takes it, round within the window. A group of option buttons is one
    // stop: its chosen option, or its first.
    Reply tabbed(WindowKind window, bool backwards);
    Reply closedByDesktop(WindowKind window);

    // Opens a window as the program's own handlers do (start-up, and tests).
    Reply open(WindowKind window);

    // What a face draws. Nothing here changes the program.
    const WindowModel& windows() const { return model_; }
    // Counts every activation, so that a face raises the active window and gives it
    // the focus when it changes hands or comes to the front again.
    int activations() const { return activations_; }
    // Rises with every change a face draws; each window's state says when it changed.
    int revision() const { return revision_; }
    bool ended() const { return model_.ended(); }
    const WindowState& state(WindowKind window) const;
    std::vector<Said> said(WindowKind window) const;
    // What a window says as it opens: its outer frame's name.
    std::string openingWords(WindowKind window) const;
    // A control's text as it shows: the program's, or else its form's.
    std::string_view textOf(WindowKind window, std::string_view control) const;
    // Whether the control is in the window's form.
    bool has(WindowKind window, std::string_view control) const;
    // Whether the control takes the focus now: a button, option button or text box
    // that shows and is enabled.
    bool takesFocus(WindowKind window, std::string_view control) const;

    Record& record() { return record_; }

private:
    class HandlerScope; // runs the window model's rules when the outermost handler ends

    template <typename Action> Reply handle(Action action);
    void openWindow(WindowKind window);
    void clickedIn(WindowKind window, std::string_view control);
    void close(WindowKind window);
    void activate(WindowKind window);
    void load(WindowKind window);
    void logIn();
    void confirmChoice();
    void markAnswer();
    void showDrill();
    void focus(WindowKind window, std::string control);
    std::string firstFocus(WindowKind window) const;
    std::vector<std::string> tabStops(WindowKind window) const;
    Control& control(WindowKind window, std::string_view name);
    const Control* find(WindowKind window, std::string_view name) const;
    std::string formName(WindowKind window, std::string_view control) const;

    RandomSource& random_;
    std::string separator_;
    Record record_;
    WindowModel model_;
    std::map<WindowKind, WindowState> states_;
    std::optional<Drill> drill_; // the quiz window's, while it is open
    Reply spoken_;               // said by the action in hand
    int activations_ = 0;
    int revision_ = 0;
};

} // namespace talsmedja
