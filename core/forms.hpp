// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program knows of its windows' forms: each window's caption and size, and
// each control's kind, frame, text, spoken name and whether it shows. The table is made
// from the Qt Designer forms at build time (cmake/forms.py), so the forms stay the one
// source of the windows; the program reads it to know which controls take the focus,
// in what order, what each is called, which option buttons form a group, how much a
// box holds and which box takes answers.
#pragma once

#include "core/window_model.hpp"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace talsmedja {

enum class ControlKind { frame, label, button, option, box, picture, check, table };

// What the program makes of a control beyond its kind.
enum class ControlRole {
    none,
    answer, // the box a drill's answers are typed into, with its key table
    qr,     // a picture that shows its text as a QR code
    inlet,  // a box that results are pasted or read into, to be read at once
};

struct FormControl {
    std::string_view name;
    ControlKind kind;
    std::string_view parent; // the frame it lies in; empty for the window's outer frame
    std::string_view text;   // a frame's caption, a label's or a button's text
    std::string_view accessibleName;
    bool visible;
    int maxLength; // a box: the most characters it holds, 0 for no limit
    ControlRole role;
    bool readOnly;            // a box only to read and copy from
    std::string_view picture; // a picture's file, among the program's images
    int x;                    // its box in the window, in pixels at 96 dots per inch
    int y;
    int width;
    int height;
    bool bold; // its font, as the form gives it
    bool italic;
    double pointSize;
    std::string_view columns; // a table's column headers, a tab between each
    bool printed;             // it goes on paper when the window is printed
    // The least of the width and the height a pointer or a finger aims at: its box, or for
    // an option or a check box stacked over others, the row it stands in.
    int target;
};

struct WindowForm {
    WindowKind kind;
    std::string_view window; // its name, as the desktop knows it
    std::string_view caption;
    int width; // pixels at 96 dots per inch
    int height;
    std::span<const FormControl> controls; // in tab order; the first is the outer frame
    bool forTeacher; // a window for the teacher: the pupil's windows are scaled without it
    Placement placement;
};

using FormTable = std::array<WindowForm, windowKindCount>;

// Every window's form (made at build time), in the order of WindowKind.
const FormTable& formTable();

// The form of a window kind.
const WindowForm& formOf(WindowKind window);

// The control of that name in the window's form; none for any other name.
const FormControl* controlOf(WindowKind window, std::string_view name);

// The width of the widest form and the height of the tallest, of the pupil's windows:
// what a screen must hold for every window a pupil sees to fit on it.
struct FormSize {
    int width;
    int height;
    // The least target of those windows' controls (a button, option, check box or box), and
    // whether a teacher's window is among them (a teacher's may be taller than the screen,
    // which then scrolls, rather than drawn too small to aim at).
    int leastTarget = 0;
    bool teacher = false;
};
// With `teacher`, the teacher's windows count too: a screen must hold them while one shows.
FormSize largestForm(bool teacher = false);

// Whether a control of this kind can hold the keyboard focus (when it shows and is
// enabled): buttons, option buttons, check boxes, text boxes and tables.
bool mayTakeFocus(ControlKind kind);

// The option buttons that form one group with `option`: those of its frame, in the
// form's order. Empty for a control that is no option button.
std::vector<const FormControl*> optionGroup(WindowKind window, std::string_view option);

} // namespace talsmedja
