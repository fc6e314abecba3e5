// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The program without a face: its windows and every decision their handlers make.
// A face (the Qt windows, a web page) forwards what the pupil does ("this button was
// clicked", "this text was typed into this box", "the desktop closed this window")
// and draws what the state says: which windows are open in what order, which is
// active, each control's text, visibility, enabled and checked state, where the focus
// is, and what a screen reader is told.
#pragma once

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

// What a screen reader is told about one control beyond its form: a name made of
// words before and after the form's own (and then the words of a label as it reads,
// for texts that only the form holds), or a name of its own; and a description.
struct Said {
    std::string control;
    std::string before;              // "Rätt. Övningen är klar. " before "Gå till summeringen"
    std::string after;               // ": 9 delat med 5" after "Räkna"
    std::string afterLabel;          // "lblFEL": its text, read as words (messageInWords)
    std::optional<std::string> name; // instead of the form's ("delat med" for "/")
    std::string description;
};

struct WindowState {
    std::map<std::string, Control, std::less<>> controls;
    // The control the program last put the focus on; empty: the first in the form's
    // tab order that can take it. A face moves the focus only when `focusMoves`
    // changes, so that the pupil's own Tab presses stand.
    std::string focus;
    int focusMoves = 0;
};

class Program {
public:
    // `separator` is the decimal separator the program writes (writtenSeparator).
    // The source must outlive the program.
    Program(RandomSource& random, std::string separator);

    // Start-up: the login window opens.
    void start();

    // What the pupil does.
    void clicked(WindowKind window, std::string_view control);
    void typed(WindowKind window, std::string_view box, std::string text);
    void chose(WindowKind window, std::string_view option); // an option button
    void enterInAnswerBox();                                // Enter or Ctrl+M in txtSvar
    void refusedInAnswerBox();                              // a character the box turned away
    void closedByDesktop(WindowKind window);
    void cameBackTo(WindowKind window); // a click or key in another open window

    // Opens a window as the program's own handlers do (start-up, and tests).
    void open(WindowKind window);

    // What a face draws.
    const WindowModel& windows() const { return model_; }
    // Counts every activation, so that a face raises the active window when it changes
    // hands or comes to the front again.
    int activations() const { return activations_; }
    bool ended() const { return model_.ended(); }
    const WindowState& state(WindowKind window) const;
    std::vector<Said> said(WindowKind window) const;
    // Words to say at once, wherever the focus is (taken: each is said once).
    std::vector<std::pair<WindowKind, std::string>> takeAnnouncements();

    Module1& record() { return record_; }

private:
    struct Handler; // runs the window model's rules when the outermost handler ends

    void close(WindowKind window);
    void activate(WindowKind window);
    void load(WindowKind window);
    void logIn();
    void next();
    void Rätta();
    void showDrill();
    void focus(WindowKind window, std::string control);
    Control& control(WindowKind window, std::string_view name);
    const std::string& textOf(WindowKind window, std::string_view name) const;

    RandomSource& random_;
    std::string separator_;
    Module1 record_;
    WindowModel model_;
    std::map<WindowKind, WindowState> states_;
    std::optional<Drill> drill_; // the quiz window's, while it is open
    std::vector<std::pair<WindowKind, std::string>> announcements_;
    int activations_ = 0;
};

} // namespace talsmedja
