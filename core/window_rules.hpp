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

#include "core/drill.hpp"
#include "core/forms.hpp"
#include "core/program.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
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
};

// The rules of a kind of window (made at build time from the forms' kinds).
const WindowRules& rulesOf(WindowKind kind);

// What a window's rules may read and do: its controls, named by the names its form
// gives them (typed by their window, so a control of another window's form does not
// build), the windows, the words, and what the windows share.
class WindowContext {
public:
    explicit WindowContext(Program& program) : program_(program) {}
    // For what a window says, which only reads (a const context has nothing that changes).
    explicit WindowContext(const Program& program) : program_(const_cast<Program&>(program)) {}

    // A control as the program has it, to change.
    template <WindowKind Window> Control& control(ControlName<Window> c) {
        return program_.store_.control(Window, c.name);
    }
    // A control's text as it shows: the program's, or else its form's.
    template <WindowKind Window> std::string_view text(ControlName<Window> c) const {
        return program_.textOf(Window, c.name);
    }
    // Whether an option button is chosen, or a check box ticked.
    template <WindowKind Window> bool checked(ControlName<Window> c) const {
        return program_.store_.checked(Window, c.name);
    }
    template <WindowKind Window> bool takesFocus(ControlName<Window> c) const {
        return program_.takesFocus(Window, c.name);
    }
    // The name a screen reader hears for a control, as its form gives it.
    template <WindowKind Window> std::string formName(ControlName<Window> c) const {
        return program_.formName(Window, c.name);
    }
    template <WindowKind Window> void focus(ControlName<Window> c) {
        program_.focus(Window, std::string(c.name));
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
    bool isOpen(WindowKind window) const { return program_.model_.isOpen(window); }
    void open(WindowKind window) { program_.openWindow(window); }
    void close(WindowKind window) { program_.close(window); }
    // Where the focus is in a window ("" for the window itself).
    const std::string& focusIn(WindowKind window) const { return program_.state(window).focus; }
    bool takesFocus(WindowKind window, std::string_view control) const {
        return program_.takesFocus(window, control);
    }
    // The focus goes on round the window, as Tab takes it.
    void tab(WindowKind window) { program_.tab(window, false); }
    // Words said on a channel, and words put on the clipboard from a control.
    void say(WindowKind window, Channel channel, std::string words) {
        program_.say(window, channel, std::move(words));
    }
    template <WindowKind Window> void copy(ControlName<Window> from, std::string words) {
        program_.copy(Window, from.name, std::move(words));
    }
    // A file for the user to save, offered under `file`; what the window shows, printed;
    // QR codes read the face's way, each code's text typed into `into`.
    void save(WindowKind window, std::string file, std::string content) {
        Effect e{Effect::Kind::Save, window, {}, Channel::News, std::move(content)};
        e.file = std::move(file);
        program_.effects_.push_back(std::move(e));
    }
    void print(WindowKind window) { program_.effects_.push_back({Effect::Kind::Print, window}); }
    template <WindowKind Window> void readCodes(ControlName<Window> into) {
        program_.effects_.push_back({Effect::Kind::ReadCodes, Window, std::string(into.name)});
    }
    // The box whose text changed in the action in hand (none for an option or a check
    // box), and what it held before.
    std::string_view changedBox() const { return program_.changedBox_; }
    std::string_view changedFrom() const { return program_.changedFrom_; }
    // What a window says now.
    std::vector<Said> said(WindowKind window) const { return program_.said(window); }

    // What the windows share.
    Record& record() { return program_.record_; }
    const Record& record() const { return program_.record_; }
    const std::optional<TeacherDrill>& teacherDrill() const { return program_.teacherDrill_; }
    // The quiz window's drill, while it is open.
    std::optional<Drill>& drill() { return program_.drill_; }
    const std::optional<Drill>& drill() const { return program_.drill_; }
    // A drill, started for the quiz window: the record's, or the teacher's.
    Drill& startDrill() {
        const TeacherDrill* teacher = program_.teacherDrill_ ? &*program_.teacherDrill_ : nullptr;
        return program_.drill_.emplace(program_.record_, program_.random_, program_.separator_,
                                       teacher, &program_.clock_);
    }
    // How many questions answered wrong came back in the last drill.
    int cameBack() const { return program_.cameBack_; }
    void setCameBack(int count) { program_.cameBack_ = count; }
    // The message the next notice of something missing shows in place of its form's; and
    // where it is about a box of a window, that box, which the notice leaves in sight and
    // which has the focus once it is read.
    void tellInNotice(std::string message) { program_.noticeMessage_ = std::move(message); }
    void tellInNotice(std::string message, WindowKind window, std::string_view control) {
        program_.noticeMessage_ = std::move(message);
        program_.noticeAbout_.emplace(window, std::string(control));
    }
    std::optional<std::string> takeNoticeMessage() {
        return std::exchange(program_.noticeMessage_, std::nullopt);
    }
    // The box the notice on show is about, once: the notice is read.
    std::optional<std::pair<WindowKind, std::string>> takeNoticeAbout() {
        return std::exchange(program_.noticeAbout_, std::nullopt);
    }
    // The focus goes to `control` of `window` (where it takes the focus) once that window
    // is active again.
    void focusOnReturn(WindowKind window, std::string_view control) {
        if (program_.takesFocus(window, control)) {
            program_.store_.change(window).focus = std::string(control);
        }
    }
    // The web page the program was opened as, for a teacher's links.
    const std::string& page() const { return program_.page_; }
    // The teacher's drill last finished, to hand in, and whether it has been: its link and
    // code shown.
    std::optional<HandIn>& handIn() { return program_.handIn_; }
    bool& handedIn() { return program_.handedIn_; }
    // Whether a way out now loses a result not handed in.
    bool losesResult() const { return program_.handIn_ && !program_.handedIn_; }
    // The way out that waits on the question whether to hand in first.
    std::optional<Leaving>& leaving() { return program_.leaving_; }
    // The class's results, while the class window holds them, and whether they are
    // saved since the last was read.
    std::optional<ClassResults>& classResults() { return program_.classResults_; }
    const std::optional<ClassResults>& classResults() const { return program_.classResults_; }
    bool& classUnsaved() { return program_.classUnsaved_; }
    // The result the program was opened with, to read as the class window opens.
    std::optional<std::string> takeOpenedResult() {
        return std::exchange(program_.openedWithResult_, std::nullopt);
    }
    // A number drawn at random from `least` to `most`, as the program draws its numbers.
    std::uint32_t drawn(std::uint32_t least, std::uint32_t most) {
        program_.random_.reseed();
        const auto span = static_cast<float>(most - least + 1);
        return least +
               std::min(most - least, static_cast<std::uint32_t>(program_.random_.next() * span));
    }
    // A sheet to print: its questions on one page, its key on the next.
    void printSheet(WindowKind window, Sheet sheet) {
        Effect e{Effect::Kind::PrintSheet, window};
        e.sheet = std::move(sheet);
        program_.effects_.push_back(std::move(e));
    }
    // A drill for the teacher's window to show as it opens (the next from the misses).
    std::optional<TeacherDrill>& teacherShowsNext() { return program_.teacherShowsNext_; }
    const std::string& separator() const { return program_.separator_; }

private:
    Program& program_;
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
