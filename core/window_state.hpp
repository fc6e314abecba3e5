// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's state as the program keeps it: each control's text, visibility, enabled and
// checked state and size, where they differ from the window's form, and where the focus
// is.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace talsmedja {

// A cell of a table's rows (its header aside), from 0.
struct Cell {
    int row = 0;
    int column = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A control as the program has it; what is not set stays as the window's form says.
struct Control {
    std::optional<std::string> text;
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<bool> checked;
    // The size its text is drawn at, in points, where its form's would not hold it (or
    // did not, before the text changed): set as the text is, by one rule (fitText).
    std::optional<double> points;
    // A table's rows, each a cell for each of its form's columns.
    std::optional<std::vector<std::vector<std::string>>> rows;
    // The cell of a table's rows the keyboard stands on (the one in the tab order), where
    // it has rows.
    std::optional<Cell> cell;
};

struct WindowState {
    std::map<std::string, Control, std::less<>> controls;
    // The control that has the keyboard focus in this window, or gets it when the
    // window is active: set by the program and by the pupil's own moves alike.
    std::string focus;
    // The program's revision when anything a face draws in this window last changed.
    int revision = 0;
};

} // namespace talsmedja
