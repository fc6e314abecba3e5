// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program answers a face with: the things the face must do because of what the
// pupil did, and what becomes of a key.
#pragma once

#include "core/sheet.hpp"
#include "core/window_kinds.hpp"

#include <optional>
#include <string>
#include <vector>

namespace talsmedja {

// What a screen reader is told about one control: its whole name, and a description
// (heard after the name when the focus comes to the control).
struct Said {
    std::string control;
    std::string name;
    std::string description;
};

// Where words are said.
enum class Channel {
    Opening, // as a window opens: its outer frame's name, heard as the focus enters it
    News,    // at once, wherever the focus is: the mark and the next question
    Behind,  // for a window that opened behind the active one, which gets no focus
};

// One thing a face must do because of what the pupil did.
struct Effect {
    enum class Kind {
        Open,       // create the window and show it, drawn as its state says
        Close,      // the window is gone
        Activate,   // the window comes to the front and becomes the active one, with the
                    // focus on its focused control
        Focus,      // the focus moves to `control` in the (active) window
        Say,        // `words` are said on `channel`
        Copy,       // `words` go to the clipboard, from `control`
        Save,       // `words` are saved as a file the user chooses, named `file` unless the
                    // user says otherwise; the face tells the program it was (saved())
        Print,      // what the window shows is printed, on paper or as a PDF the user chooses
        ReadCodes,  // QR codes are read, the face's own way (a camera, pictures), and the
                    // text of each is typed into `control`, as one change
        PrintSheet, // `sheet` is printed: its questions on one page, its key on the next
        HandOver,   // this build holds no `window` (the pupil's page has no teacher's
                    // windows): the face starts the build that does, with the address it
                    // has, and this program is done
    };
    Kind kind;
    WindowKind window;
    std::string control{};
    Channel channel = Channel::News;
    std::string words{};
    // Focus, Activate: the focus came to a text box by Tab, and its text is selected, so
    // that what the teacher or pupil types next replaces it (a full count box would
    // otherwise take nothing).
    bool selects = false;
    std::string file{};           // Save: the name the file is offered under
    std::optional<Sheet> sheet{}; // PrintSheet: what goes on paper

    friend bool operator==(const Effect&, const Effect&) = default;
};
using Effects = std::vector<Effect>;

// What becomes of a key, besides what the program did with it.
enum class KeyOutcome {
    Toolkit, // the face's toolkit does with it what it always does (a letter in the name
             // box, Space on a button); whatever text it brings is told with typed()
    Erase,   // the answer box erases the character before the cursor (or the selection)
             // and tells what it holds with typed()
    Handled, // the program has done all there is to do: the toolkit must not see it
};

struct KeyReply {
    KeyOutcome outcome;
    Effects effects;
};

} // namespace talsmedja
