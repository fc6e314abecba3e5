// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// One kind of window's own rules, and what they may do. Each kind of window has a file of
// its own in core/windows/, found by its kind (the forms name the kinds, and a kind
// without its file does not build): what the window does as it opens, what each of its
// buttons does, what a change to one of its boxes, options or check boxes does, what it
// says beyond its form, and what goes as it closes. Everything else (opening, closing,
// the focus, keys, typing, choosing, what a pupil may reach) is the same for every window
// and is the program's (program.*).
#pragma once

#include "core/clock.hpp"
#include "core/control_store.hpp"
#include "core/effects.hpp"
#include "core/forms.hpp"
#include "core/random_source.hpp"
#include "core/record.hpp"
#include "core/teacher_drill.hpp"
#include "core/window_model.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talsmedja {

class WindowContext;
using WindowHandler = void (*)(WindowContext&);

// A button and what a click on it does.
struct Click {
    std::string_view control;
    WindowHandler handler;
};

// A click on one of the window's own buttons: a button of another window's form does not
// build.
template <WindowKind Window> constexpr Click on(ControlName<Window> button, WindowHandler handler) {
    return {button.name, handler};
}

// A control of a window, by its name.
struct ControlAt {
    WindowKind window;
    std::string control;
};

struct WindowRules {
    WindowHandler load = nullptr;    // as it opens, before it shows
    std::span<const Click> clicks;   // its buttons
    WindowHandler changed = nullptr; // a box's text, an option or a check box changed
    std::vector<Said> (*says)(const WindowContext&) = nullptr; // beyond its form
    WindowHandler answered = nullptr;                          // Enter in its answer box
    WindowHandler unload = nullptr;                            // as it closes
    // The desktop asks to close it: whether it may (else it asks first).
    bool (*mayClose)(WindowContext&) = nullptr;
    // The face did what its Save said: the file was written, or not.
    void (*saved)(WindowContext&, bool written) = nullptr;
    // QR codes read as its ReadCodes said: each one's text (none: none could be read).
    void (*codesRead)(WindowContext&, const std::vector<std::string>& codes) = nullptr;
    // Whether its own state holds what leaving the program now would lose (open or not).
    bool (*holdsUnsaved)(const WindowContext&) = nullptr;
    // The box of another window it stands beside while it is open, kept in sight, or none:
    // it is placed as its kind is.
    std::optional<ControlAt> (*standsBeside)(const WindowContext&) = nullptr;
    // What an address brings it (a result's text): read in, the window opened for it.
    void (*arrives)(WindowContext&, std::string text) = nullptr;
    // Whether this build of the program holds the window at all: the pupil's page is built
    // without the teacher's windows, and a fuller build takes over to open one.
    bool here = true;
};

// The rules of a kind of window (made at build time from the forms' kinds).
const WindowRules& rulesOf(WindowKind kind);
// The rules of a window this build does not hold.
const WindowRules& elsewhereRules();

// Each window's own state, which its file declares and only its rules (and what its file
// offers the others) change: made as it is first asked for, kept until the program starts
// anew. A window's state is its own type, so one window cannot reach another's by mistake.
class OwnStates {
public:
    template <typename State> State& of() {
        for (const Entry& e : entries_) {
            if (e.tag == &tag<State>) {
                return static_cast<Held<State>&>(*e.held).state;
            }
        }
        auto held = std::make_unique<Held<State>>();
        State& state = held->state;
        entries_.push_back({&tag<State>, std::move(held)});
        return state;
    }
    // As the program starts anew: every window's state as it was at the start.
    void clear() { entries_.clear(); }

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <typename State> struct Held : Base { State state{}; };
    // One address for each kind of state, whatever file asks.
    template <typename State> static constexpr char tag = 0;
    struct Entry {
        const void* tag;
        std::unique_ptr<Base> held;
    };
    std::vector<Entry> entries_;
};

// What a window's rules reach of the program: the windows, their controls, the focus,
// what the face is to do, and what the windows share. The program is the one host.
class WindowHost {
public:
    virtual ControlStore& store() = 0;
    virtual const WindowModel& model() const = 0;
    virtual void open(WindowKind window) = 0;
    virtual void close(WindowKind window) = 0;
    virtual void focus(WindowKind window, std::string control) = 0;
    virtual void tab(WindowKind window) = 0;
    virtual bool takesFocus(WindowKind window, std::string_view control) const = 0;
    virtual std::vector<Said> said(WindowKind window) const = 0;
    virtual void effect(Effect effect) = 0;
    // The box whose text the action in hand changed (none for an option or a check box),
    // and what it held before.
    virtual std::string_view changedBox() const = 0;
    virtual std::string_view changedFrom() const = 0;
    virtual Record& record() = 0;
    virtual RandomSource& random() = 0;
    virtual Clock& clock() = 0;
    virtual const std::string& separator() const = 0;
    // The teacher's drill the program was opened with, and the web page it was opened as.
    virtual const std::optional<TeacherDrill>& teacherDrill() const = 0;
    virtual const std::string& page() const = 0;
    virtual OwnStates& states() = 0;

protected:
    ~WindowHost() = default;
};

// What a window's rules may read and do: its controls, named by the names its form
// gives them (typed by their window, so a control of another window's form does not
// build), the windows, the words, and what the windows share.
class WindowContext {
public:
    explicit WindowContext(WindowHost& host) : host_(host) {}
    // For what a window says, which only reads (a const context has nothing that changes).
    explicit WindowContext(const WindowHost& host) : host_(const_cast<WindowHost&>(host)) {}

    // A control as the program has it, to change.
    template <WindowKind Window> Control& control(ControlName<Window> c) {
        return host_.store().control(Window, c.name);
    }
    // A control's text as it shows: the program's, or else its form's.
    template <WindowKind Window> std::string_view text(ControlName<Window> c) const {
        return host_.store().textOf(Window, c.name);
    }
    // Whether an option button is chosen, or a check box ticked.
    template <WindowKind Window> bool checked(ControlName<Window> c) const {
        return host_.store().checked(Window, c.name);
    }
    template <WindowKind Window> bool takesFocus(ControlName<Window> c) const {
        return host_.takesFocus(Window, c.name);
    }
    // The name a screen reader hears for a control, as its form gives it.
    template <WindowKind Window> std::string formName(ControlName<Window> c) const {
        const FormControl* form = controlOf(Window, c.name);
        return form ? std::string(form->accessibleName) : std::string();
    }
    template <WindowKind Window> void focus(ControlName<Window> c) {
        host_.focus(Window, std::string(c.name));
    }
    // The first of `options` that is chosen, as the value that goes with it.
    template <WindowKind Window, typename Value, std::size_t N>
    std::optional<Value>
    chosenOf(const std::array<std::pair<ControlName<Window>, Value>, N>& options) const {
        for (const auto& [option, value] : options) {
            if (checked(option)) {
                return value;
            }
        }
        return std::nullopt;
    }

    // The windows.
    bool isOpen(WindowKind window) const { return host_.model().isOpen(window); }
    void open(WindowKind window) { host_.open(window); }
    void close(WindowKind window) { host_.close(window); }
    // Where the focus is in a window ("" for the window itself).
    const std::string& focusIn(WindowKind window) const {
        return host_.store().state(window).focus;
    }
    bool takesFocus(WindowKind window, std::string_view control) const {
        return host_.takesFocus(window, control);
    }
    // The focus goes on round the window, as Tab takes it.
    void tab(WindowKind window) { host_.tab(window); }
    // The focus goes to `control` of `window` (where it takes the focus) once that window
    // is active again.
    void focusOnReturn(WindowKind window, std::string_view control) {
        if (host_.takesFocus(window, control)) {
            host_.store().change(window).focus = std::string(control);
        }
    }
    // Words said on a channel, and words put on the clipboard from a control.
    void say(WindowKind window, Channel channel, std::string words) {
        host_.effect({Effect::Kind::Say, window, {}, channel, std::move(words)});
    }
    template <WindowKind Window> void copy(ControlName<Window> from, std::string words) {
        host_.effect(
            {Effect::Kind::Copy, Window, std::string(from.name), Channel::News, std::move(words)});
    }
    // A file for the user to save, offered under `file`; what the window shows, printed;
    // QR codes read the face's way, each code's text typed into `into`; a sheet to print,
    // its questions on one page, its key on the next.
    void save(WindowKind window, std::string file, std::string content) {
        Effect e{Effect::Kind::Save, window, {}, Channel::News, std::move(content)};
        e.file = std::move(file);
        host_.effect(std::move(e));
    }
    void print(WindowKind window) { host_.effect({Effect::Kind::Print, window}); }
    template <WindowKind Window> void readCodes(ControlName<Window> into) {
        host_.effect({Effect::Kind::ReadCodes, Window, std::string(into.name)});
    }
    void printSheet(WindowKind window, Sheet sheet) {
        Effect e{Effect::Kind::PrintSheet, window};
        e.sheet = std::move(sheet);
        host_.effect(std::move(e));
    }
    // The box whose text changed in the action in hand (none for an option or a check
    // box), and what it held before.
    std::string_view changedBox() const { return host_.changedBox(); }
    std::string_view changedFrom() const { return host_.changedFrom(); }
    // What a window says now.
    std::vector<Said> said(WindowKind window) const { return host_.said(window); }

    // What the windows share.
    Record& record() { return host_.record(); }
    const Record& record() const { return host_.record(); }
    const std::optional<TeacherDrill>& teacherDrill() const { return host_.teacherDrill(); }
    // The web page the program was opened as, for a teacher's links.
    const std::string& page() const { return host_.page(); }
    const std::string& separator() const { return host_.separator(); }
    RandomSource& random() { return host_.random(); }
    Clock& clock() { return host_.clock(); }
    // A number drawn at random from `least` to `most`, as the program draws its numbers.
    std::uint32_t drawn(std::uint32_t least, std::uint32_t most) {
        RandomSource& random = host_.random();
        random.reseed();
        const auto span = static_cast<float>(most - least + 1);
        return least + std::min(most - least, static_cast<std::uint32_t>(random.next() * span));
    }

    // A window's own state (see OwnStates): its file's type.
    template <typename State> State& own() { return host_.states().template of<State>(); }
    template <typename State> const State& own() const {
        return host_.states().template of<State>();
    }

private:
    WindowHost& host_;
};

// A window's outer frame carries what the window says as it opens: a reader speaks a
// frame's name when the focus enters it, before the focused control. A name that ends a
// sentence of its own ("Stänga utan att spara?") takes no second stop.
template <WindowKind Window>
Said heading(const WindowContext& context, ControlName<Window> frame, std::string_view words) {
    std::string name = context.formName(frame);
    const bool ended =
        !name.empty() && std::string_view(".?!:").find(name.back()) != std::string_view::npos;
    return Said{std::string(frame.name), name + (ended ? " " : ". ") + std::string(words), {}};
}

// A control heard by its form's name, with a description after it.
template <WindowKind Window>
Said plain(const WindowContext& context, ControlName<Window> control,
           std::string description = {}) {
    return Said{std::string(control.name), context.formName(control), std::move(description)};
}

} // namespace talsmedja
