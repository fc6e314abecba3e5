// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The program without a face: its windows and every decision their handlers make.
// A face (the Qt windows, a web page) forwards what the pupil does ("this button was
// clicked", "this key was pressed on this control", "the desktop closed this window"),
// and each call answers with what the face must do, in order: open, close or activate
// a window, move the focus, say words. Between calls the face draws what the state
// says: each control's text, visibility, enabled and checked state, what a screen
// reader is told of it, and each window's title. Reading the state changes nothing.
#pragma once

#include "core/answer_keys.hpp"
#include "core/clock.hpp"
#include "core/control_store.hpp"
#include "core/drill_link.hpp"
#include "core/effects.hpp"
#include "core/focus_order.hpp"
#include "core/forms.hpp"
#include "core/placement.hpp"
#include "core/random_source.hpp"
#include "core/record.hpp"
#include "core/teacher_drill.hpp"
#include "core/text_fit.hpp"
#include "core/window_model.hpp"
#include "core/window_rules.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

class Program {
public:
    // `regionalSeparator` is the platform's decimal separator; the program writes the
    // one writtenSeparator makes of it. `clock` times a teacher's drill's answers (none:
    // the computer's steady clock). The source and the clock must outlive the program.
    Program(RandomSource& random, std::string_view regionalSeparator, Clock* clock = nullptr);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up: the first window opens. `address` is what the program was opened with (a
    // page's address, a "talsmedja:" address, or none): a teacher's drill in it is the
    // drill the pupil plays after the login; a link that cannot be read is told, and the
    // ordinary drill follows.
    Effects start(std::string_view address = {});
    // The address changed while the program runs (a teacher added "#klass" to the page's
    // address): the teacher's window, the class's or a result opens over what is open, as
    // at the start. A drill's link begins anew with that drill, as a page newly opened with
    // it would, unless that would lose what is nowhere else: then the pupil is told, and
    // nothing is lost. An address that asks for nothing changes nothing.
    Effects follow(std::string_view address);

    // What the pupil does. Only a control a pupil could reach is acted on: one that
    // shows and is enabled, of the kind the call is for, in an open window.
    Effects clicked(WindowKind window, std::string_view control);
    // An option button chosen, or a check box ticked or cleared.
    Effects chose(WindowKind window, std::string_view option);
    // The pupil changed a text box's text, by whatever way text arrives. A box holds no
    // more than its form allows; the answer box holds only what an answer may hold:
    // other text is refused, the box keeps what it held (a face puts that back) and the
    // pupil is told.
    Effects typed(WindowKind window, std::string_view box, std::string text);
    // Every key the pupil presses, on the control that has the focus ("" for the window
    // itself), before the toolkit sees it: a key in another open window makes it the
    // active one first; then Tab moves the focus, Enter or Space presses a button, Space
    // and arrow keys choose among options, the arrow keys, Home and End move through a
    // table's cells, the answer box's key table judges its keys, and the rest is the
    // toolkit's. A held key's repeats press and mark nothing.
    KeyReply key(WindowKind window, std::string_view control, const KeyChord& chord);
    // The mouse was pressed on a control (or on the window itself, ""): the window
    // becomes active if it was not, and a control that takes the focus gets it; a
    // click anywhere else leaves the focus where it was. On a table, `cell` is the cell
    // of its rows it landed on, if any: the keyboard stands there now.
    Effects pressed(WindowKind window, std::string_view control,
                    std::optional<Cell> cell = std::nullopt);
    // The toolkit moved the focus itself (a control it hid or disabled); no handler runs.
    void focusMoved(WindowKind window, std::string_view control);
    // The desktop asked to close the window (its close button, Alt+F4): it closes, unless
    // it holds what would be lost (the class's results not saved), where it asks first.
    Effects closedByDesktop(WindowKind window);
    // The face has done what a Save said: the file was written, or the user chose none.
    Effects saved(WindowKind window, bool written);
    // QR codes read as a ReadCodes said, for `box`: the text of each, in order (none: no
    // code could be read in what the face looked at).
    Effects codesRead(WindowKind window, std::string_view box,
                      const std::vector<std::string>& codes);

    // What a face draws. Nothing here changes the program.
    const WindowModel& windows() const { return model_; }
    // Rises with every change a face draws; each window's state says when it changed.
    int revision() const { return store_.revision(); }
    bool ended() const { return model_.ended(); }
    const WindowState& state(WindowKind window) const { return store_.state(window); }
    std::vector<Said> said(WindowKind window) const;
    // What windows that opened behind this one said (the division tip, as the quiz window
    // opens): heard with its focused control, after that control's own words, until the
    // pupil does something, so that a screen reader that comes to the control late still
    // hears them. Empty for any other window.
    std::string_view heardWithFocus(WindowKind window) const;
    // The window's title, and its name as a screen reader says it.
    std::string title(WindowKind window) const;
    std::string spokenTitle(WindowKind window) const;
    // A control's text as it shows: the program's, or else its form's.
    std::string_view textOf(WindowKind window, std::string_view control) const {
        return store_.textOf(window, control);
    }
    // Whether the control is in the window's form.
    bool has(WindowKind window, std::string_view control) const;
    // How the control's text fits it now: the size it is drawn at, and whether it shows
    // whole there.
    FittedText fitted(WindowKind window, std::string_view control) const;
    // Whether the control takes the focus now: a button, option button, check box or text box
    // that shows and is enabled, in an open window.
    bool takesFocus(WindowKind window, std::string_view control) const;
    // Whether the control shows: neither it nor a frame it lies in is hidden.
    bool shows(WindowKind window, std::string_view control) const {
        return store_.shows(window, control);
    }
    // The shared record, as the windows have filled it in.
    const Record& record() const { return record_; }
    // The forms a screen must hold now: the pupil's windows, and the teacher's while one
    // of those is open.
    FormSize windowsToFit() const;
    // The window that stands beside the largest one and must stay clear of it, while both
    // are open (the division tip beside the quiz window), or none (0 × 0).
    FormSize besideToFit() const;
    // Where a window of `window`'s kind and `size` opens on `screen` (`available` of it
    // free of panels), whose windows are drawn `scale` times larger, in the forms' pixels:
    // as its kind is placed, or a notice about a box of a window clear of that box.
    Point placement(WindowKind window, Size size, Rect screen, Rect available,
                    double scale = 1.0) const;
    // The teacher's drill the program was opened with, if any.
    const std::optional<TeacherDrill>& teacherDrill() const { return teacherDrill_; }
    // Whether leaving the program now loses what is nowhere else (the class's results
    // not saved, a teacher's drill finished and not handed in): a page asks before it is
    // closed.
    bool holdsUnsaved() const;

private:
    class HandlerScope; // runs the window model's rules when the outermost handler ends

    template <typename Action> Effects handle(Action action);
    void openFor(const AddressReading& reading);
    void typeInto(WindowKind window, std::string_view box, std::string text);
    Effects finished(Effects done);
    void openWindow(WindowKind window);
    void closeWindow(WindowKind window);
    void activate(WindowKind window);
    void focus(WindowKind window, std::string control, bool selects = false);
    void say(WindowKind window, Channel channel, std::string words);
    bool reachable(WindowKind window, std::string_view control, ControlKind kind) const;
    TakesFocus focusables(WindowKind window) const; // for the focus order
    void click(WindowKind window, std::string_view control);
    void choose(WindowKind window, std::string_view option);
    void tab(WindowKind window, bool backwards);
    std::string formName(WindowKind window, std::string_view control) const;
    std::string openingWords(WindowKind window) const;

    // What each window's rules reach of the program.
    class Host final : public WindowHost {
    public:
        explicit Host(Program& program) : p_(program) {}
        ControlStore& store() override { return p_.store_; }
        const WindowModel& model() const override { return p_.model_; }
        void open(WindowKind window) override { p_.openWindow(window); }
        void close(WindowKind window) override { p_.closeWindow(window); }
        void focus(WindowKind window, std::string control) override {
            p_.focus(window, std::move(control), false);
        }
        void tab(WindowKind window) override { p_.tab(window, false); }
        bool takesFocus(WindowKind window, std::string_view control) const override {
            return p_.takesFocus(window, control);
        }
        std::vector<Said> said(WindowKind window) const override { return p_.said(window); }
        void effect(Effect effect) override { p_.effects_.push_back(std::move(effect)); }
        std::string_view changedBox() const override { return p_.changedBox_; }
        std::string_view changedFrom() const override { return p_.changedFrom_; }
        Record& record() override { return p_.record_; }
        RandomSource& random() override { return p_.random_; }
        Clock& clock() override { return p_.clock_; }
        const std::string& separator() const override { return p_.separator_; }
        const std::optional<TeacherDrill>& teacherDrill() const override {
            return p_.teacherDrill_;
        }
        const std::string& page() const override { return p_.page_; }
        OwnStates& states() override { return p_.own_; }

    private:
        Program& p_;
    };
    // The rules' way in, to run a window's handler with.
    WindowContext context() { return WindowContext(host_); }
    WindowContext context() const { return WindowContext(host_); }

    RandomSource& random_;
    SteadyClock steadyClock_;
    Clock& clock_;
    std::string separator_;
    Record record_;
    WindowModel model_;
    ControlStore store_;
    std::optional<TeacherDrill> teacherDrill_;
    std::string page_; // the web page the program was opened as, for a teacher's links
    OwnStates own_;    // each window's own, as its rules keep it
    // The box whose text the action in hand changed, and what it held before.
    std::string changedBox_;
    std::string changedFrom_;
    Effects effects_;                        // what the action in hand has the face do
    std::optional<WindowKind> activeBefore_; // the active window as the action began
    // The words of windows that opened behind the active one in the last action, and
    // the window whose focused control carries them.
    std::optional<std::pair<WindowKind, std::string>> heardBehind_;
    int fittedUpTo_ = 0; // the revision up to which every window's texts are fitted
    Host host_{*this};
};

// How much larger than their forms a desktop draws the windows of a program opened with
// `address`, on a screen with `room` free of panels: the page's rule, once, as it starts,
// for the windows it opens with (the pupil's, or the teacher's for the teacher's own
// addresses), and for a pupil's, with the division tip beside the quiz window.
double desktopScale(std::string_view address, Size room);

// Whether a program opened with `address` hands over at once to a build that holds the
// window it asks for (the pupil's build, opened at a teacher's address): a face can load
// that build from the start.
bool handsOverAt(std::string_view address);

} // namespace talsmedja
