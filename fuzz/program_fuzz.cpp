// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program under libFuzzer: any sequence of the calls a face makes, read from
// the input, must keep the program whole. After every call: while a window is open one
// of them is active, and the program has not ended; once none is, it has; the focus of
// the active window is on a control that takes it; the counts stay within the drill's
// questions; what the face is told to do concerns open windows only; and a click, a
// choice or typed text on what a pupil could not reach changed nothing.
//
// Input: a byte for the random source's seed, then steps of a byte choosing the call, a
// byte the window, a byte the control, and for text and keys, a length and the bytes.
#include "core/drill_link.hpp"
#include "core/forms.hpp"
#include "core/number_text.hpp"
#include "core/program.hpp"
#include "core/random_source.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace talsmedja;

namespace {

// An invariant that failed is named by its line before the fuzzer keeps the input.
void require(bool condition, int line = __builtin_LINE()) {
    if (!condition) {
        std::fprintf(stderr, "program_fuzz.cpp:%d: invariant failed\n", line);
        std::abort();
    }
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string text() {
        const std::size_t length = byte() % 12;
        std::string out;
        for (std::size_t i = 0; i < length && !done(); ++i) {
            out += static_cast<char>(byte());
        }
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A key as a face would describe one: a named key or the text of one, with modifiers.
KeyChord chordOf(Input& in) {
    static constexpr std::string_view named[] = {"Enter",     "Tab",     "Backspace", "Escape",
                                                 "ArrowDown", "ArrowUp", "ArrowLeft", "ArrowRight",
                                                 "Delete",    "Shift",   ""};
    KeyChord chord;
    chord.named = std::string(named[in.byte() % std::size(named)]);
    if (chord.named.empty()) {
        chord.text = std::string(1, static_cast<char>(in.byte()));
    }
    const std::uint8_t modifiers = in.byte();
    chord.ctrl = modifiers & 1;
    chord.alt = modifiers & 2;
    chord.meta = modifiers & 4;
    chord.shift = modifiers & 8;
    chord.repeat = modifiers & 16;
    return chord;
}

void checkWhole(const Program& program, const Effects& effects) {
    const WindowModel& model = program.windows();
    require(program.ended() == model.stack().empty());
    if (!model.stack().empty()) {
        require(model.active().has_value());
        require(model.isOpen(*model.active()));
        const std::string& focus = program.state(*model.active()).focus;
        require(focus.empty() || program.takesFocus(*model.active(), focus));
    }
    const Record& record = program.record();
    const int questions = program.teacherDrill() ? program.teacherDrill()->questions : 10;
    require(record.answeredCount >= 0 && record.answeredCount <= questions);
    require(record.correctCount >= 0 && record.correctCount <= record.answeredCount);
    if (model.isOpen(WindowKind::quiz)) {
        const auto answered = textToDouble(program.textOf(WindowKind::quiz, "lblSVARAT"));
        const auto correct = textToDouble(program.textOf(WindowKind::quiz, "lblRÄTT"));
        require(answered && correct && *correct >= 0 && *correct <= *answered &&
                *answered <= questions);
    }
    // A link the teacher's window shows is one the program reads back as a drill.
    if (model.isOpen(WindowKind::teacher)) {
        const std::string_view link = program.textOf(WindowKind::teacher, "txtLÄNK");
        require(link.empty() || readAddress(link).asks == AddressReading::Asks::Drill);
    }
    for (const Effect& e : effects) {
        if (e.kind == Effect::Kind::Activate || e.kind == Effect::Kind::Focus) {
            require(model.isOpen(e.window));
            require(model.active() == e.window);
        }
        if (e.kind == Effect::Kind::Focus) {
            require(program.takesFocus(e.window, e.control));
        }
        if (e.kind == Effect::Kind::Say) {
            require(!e.words.empty());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    ClockRandom random(in.byte() + 1u);
    Program program(random, ",");
    // Opened as the pupil's program, as the teacher's window, or with a teacher's drill
    // (a mix on ranges whose misses come back).
    static const std::string drill = [] {
        TeacherDrill d;
        d.operations = {Operation::plus, Operation::dividedBy};
        d.numbers = TeacherDrill::Numbers::ranges;
        d.first = {0, 20};
        d.second = {1, 12};
        d.questions = 12;
        d.repeatMissed = true;
        return drillLink(d, "https://skola.example/");
    }();
    const std::uint8_t opening = in.byte() % 3;
    const std::string address = opening == 0 ? "" : opening == 1 ? "talsmedja:larare" : drill;
    checkWhole(program, program.start(address));
    for (int steps = 0; !in.done() && steps < 400; ++steps) {
        const std::uint8_t call = in.byte();
        // A kind keeps its number as forms are added, so a seed's window below the count
        // stays the window it was.
        const auto window = static_cast<WindowKind>(in.byte() % windowKindCount);
        const auto& controls = formOf(window).controls;
        const std::uint8_t pick = in.byte();
        const std::string control = pick % (controls.size() + 1) == controls.size()
                                        ? std::string()
                                        : std::string(controls[pick % (controls.size() + 1)].name);
        // A click, a choice or typed text on what a pupil could not reach (hidden, disabled,
        // of another kind, or in a window not open) changes nothing and does nothing.
        const FormControl* form = controlOf(window, control);
        const auto kind = form ? form->kind : ControlKind::frame;
        const bool reachable = program.takesFocus(window, control);
        const int revision = program.revision();
        Effects effects;
        switch (call % 8) {
        case 0:
            effects = program.clicked(window, control);
            break;
        case 1:
            effects = program.chose(window, control);
            break;
        case 2:
            effects = program.typed(window, control, in.text());
            break;
        case 3:
        case 4: // keys are most of what a pupil does
            effects = program.key(window, control, chordOf(in)).effects;
            break;
        case 5:
            effects = program.pressed(window, control);
            break;
        case 6:
            program.focusMoved(window, control);
            break;
        default:
            effects = program.closedByDesktop(window);
            break;
        }
        const bool aimed =
            (call % 8 == 0 && kind == ControlKind::button) ||
            (call % 8 == 1 && (kind == ControlKind::option || kind == ControlKind::check)) ||
            (call % 8 == 2 && kind == ControlKind::box);
        if (call % 8 <= 2 && !(aimed && reachable)) {
            require(effects.empty() && program.revision() == revision);
        }
        checkWhole(program, effects);
        if (program.ended()) {
            checkWhole(program, program.start(address)); // the page's "Starta Talsmedja igen"
        }
    }
    return 0;
}
