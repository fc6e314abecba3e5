// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/program.hpp"

#include "core/drill_link.hpp"
#include "core/drill_words.hpp"
#include "core/effect_order.hpp"
#include "core/focus_order.hpp"
#include "core/forms.hpp"
#include "core/number_text.hpp"
#include "core/score.hpp"
#include "core/speech.hpp"
#include "core/utf8.hpp"
#include "core/window_fitting.hpp"
#include "core/window_rules.hpp"
#include "core/windows/missing.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace talsmedja {

using W = WindowKind;

namespace {

// The cells of a row of `control`'s table: one for each of its form's column headers.
int columnsOf(const FormControl* control) {
    if (!control || control->columns.empty()) {
        return 0;
    }
    return 1 + static_cast<int>(std::count(control->columns.begin(), control->columns.end(), '\t'));
}

// Each table with rows stands on a cell of them (its first, until the keyboard or a
// click moves it), however its rows have changed; one with none stands on none.
void keepCellsInRows(ControlStore& store, const std::vector<WindowKind>& windows) {
    for (const WindowKind window : windows) {
        for (const auto& [name, control] : store.state(window).controls) {
            if (!control.rows) {
                continue;
            }
            std::optional<Cell> cell;
            const int rows = static_cast<int>(control.rows->size());
            const int columns = columnsOf(controlOf(window, name));
            if (rows > 0 && columns > 0) {
                const Cell at = control.cell.value_or(Cell{});
                cell = Cell{std::clamp(at.row, 0, rows - 1), std::clamp(at.column, 0, columns - 1)};
            }
            if (cell != control.cell) {
                store.control(window, name).cell = cell;
            }
        }
    }
}

} // namespace

// Every change happens inside an event handler; when the outermost one returns, the
// window model says whether the program ends or which window becomes active again.
class Program::HandlerScope {
public:
    explicit HandlerScope(Program& program) : program_(program) { program_.model_.enterHandler(); }
    ~HandlerScope() {
        const WindowModel::AfterHandler after = program_.model_.leaveHandler();
        if (after.reactivate) {
            // The window beneath the one that closed; its activate handler is a
            // handler too, so the same checks follow it.
            HandlerScope again(program_);
            program_.activate(*after.reactivate);
        }
        if (after.outermost) {
            keepCellsInRows(program_.store_, program_.model_.stack());
            // Every text as it now stands, at the size it fits at.
            const int since = std::exchange(program_.fittedUpTo_, program_.revision() + 1);
            fitTexts(program_.store_, program_.model_.stack(), since);
        }
        program_.store_.advance();
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    Program& program_;
};

// What the face must do, in order; the words of windows behind the active one are
// heard with its focused control.
Effects Program::finished(Effects done) {
    const auto active = model_.active();
    InFaceOrder ordered =
        inFaceOrder(std::move(done), {model_, activeBefore_, active ? state(*active).focus : "",
                                      [this](WindowKind w) { return openingWords(w); }});
    if (ordered.heardBehind) {
        heardBehind_.emplace(*active, std::move(*ordered.heardBehind));
        store_.changeNow(*active);
    }
    return std::move(ordered.effects);
}

// Runs one of the pupil's actions as a handler and returns what the face must do.
template <typename Action> Effects Program::handle(Action action) {
    activeBefore_ = model_.active();
    // What a window behind said has been heard with the focused control by now.
    if (heardBehind_) {
        store_.change(heardBehind_->first);
        heardBehind_.reset();
    }
    {
        HandlerScope scope(*this);
        action();
    }
    return finished(std::exchange(effects_, {}));
}

Program::Program(RandomSource& random, std::string_view regionalSeparator, Clock* clock)
    : random_(random), clock_(clock ? *clock : steadyClock_),
      separator_(writtenSeparator(regionalSeparator)) {}

Effects Program::start(std::string_view address) {
    const AddressReading reading = readAddress(address);
    page_ = pageOf(address);
    return handle([&] { openFor(reading); });
}

const WindowRules& elsewhereRules() {
    static const WindowRules rules{.here = false};
    return rules;
}

namespace {

// The teacher's window an address asks for, if any.
std::optional<WindowKind> teachersWindowFor(const AddressReading& reading) {
    switch (reading.asks) {
    case AddressReading::Asks::Teacher:
        return W::teacher;
    case AddressReading::Asks::Class:
    case AddressReading::Asks::Result:
        return W::classResults;
    default:
        return std::nullopt;
    }
}

} // namespace

// What an address asks for, opened.
void Program::openFor(const AddressReading& reading) {
    if (const auto teachers = teachersWindowFor(reading); teachers && !rulesOf(*teachers).here) {
        effects_.push_back({Effect::Kind::HandOver, *teachers});
        return;
    }
    if (reading.asks == AddressReading::Asks::Teacher) {
        openWindow(W::teacher); // the teacher's own address: no pupil's window
        return;
    }
    WindowContext w = context();
    if (reading.asks == AddressReading::Asks::Class) {
        openWindow(W::classResults);
        return;
    }
    if (reading.asks == AddressReading::Asks::Result) {
        rulesOf(W::classResults).arrives(w, reading.result);
        return;
    }
    teacherDrill_.reset();
    if (reading.asks == AddressReading::Asks::Drill) {
        teacherDrill_ = reading.drill;
    }
    openWindow(W::login);
    if (reading.asks == AddressReading::Asks::Problem) {
        // Told in the program's own notice, over the login window.
        windows::missing::tell(w, std::string(messageFor(reading.problem)));
    }
}

Effects Program::follow(std::string_view address) {
    const AddressReading reading = readAddress(address);
    if (!pageOf(address).empty()) {
        page_ = pageOf(address);
    }
    return handle([&] {
        switch (reading.asks) {
        case AddressReading::Asks::Nothing:
            return;
        case AddressReading::Asks::Teacher:
        case AddressReading::Asks::Class:
        case AddressReading::Asks::Result: // read into the class's window, open or not
            // A build without it hands over to one with it, and this program's windows
            // go as it does: asked first, as a drill's link is.
            if (rulesOf(*teachersWindowFor(reading)).here) {
                openFor(reading);
                return;
            }
            break;
        case AddressReading::Asks::Drill:
        case AddressReading::Asks::Problem:
            break;
        }
        if (holdsUnsaved()) {
            WindowContext w = context();
            windows::missing::tell(
                w, "Länken öppnas inte nu, för då försvinner det som inte är sparat "
                   "eller inlämnat. Spara eller lämna in först, och öppna sedan "
                   "länken igen.");
            return;
        }
        if (const auto teachers = teachersWindowFor(reading)) {
            effects_.push_back({Effect::Kind::HandOver, *teachers}); // it opens them
            return;
        }
        // As a page newly opened with it: what was open goes, with every window's own
        // state, and the drill begins.
        for (const WindowKind open : std::vector<WindowKind>(model_.stack())) {
            closeWindow(open);
        }
        own_.clear();
        openFor(reading);
    });
}

bool Program::has(WindowKind window, std::string_view name) const {
    return controlOf(window, name) != nullptr;
}

FittedText Program::fitted(WindowKind window, std::string_view name) const {
    return fittedIn(store_, window, name);
}

TakesFocus Program::focusables(WindowKind window) const {
    return [this, window](std::string_view control) { return takesFocus(window, control); };
}

bool Program::takesFocus(WindowKind window, std::string_view name) const {
    const FormControl* form = controlOf(window, name);
    if (!model_.isOpen(window) || !form || !mayTakeFocus(form->kind)) {
        return false;
    }
    return store_.shows(window, name) && store_.enabled(window, name);
}

FormSize Program::windowsToFit() const {
    const auto& open = model_.stack();
    return largestForm(
        std::any_of(open.begin(), open.end(), [](WindowKind w) { return formOf(w).forTeacher; }));
}

FormSize Program::besideToFit() const {
    if (model_.isOpen(W::tip) && model_.isOpen(W::quiz)) {
        return {formOf(W::tip).width, formOf(W::tip).height};
    }
    return {0, 0};
}

Point Program::placement(WindowKind window, Size size, Rect screen, Rect available,
                         double scale) const {
    const auto standsBeside = rulesOf(window).standsBeside;
    const std::optional<ControlAt> about =
        standsBeside && model_.isOpen(window) ? standsBeside(context()) : std::nullopt;
    if (!about || !model_.isOpen(about->window)) {
        return placeWindow(window, size, screen, available, scale);
    }
    // Just below the box it is about (above it where there is no room below), at the box's
    // left: the teacher reads what is wrong beside what to put right.
    const WindowForm& beneath = formOf(about->window);
    const FormControl* box = controlOf(about->window, about->control);
    const Point at =
        placeWindow(about->window, {beneath.width, beneath.height}, screen, available, scale);
    if (!box) {
        return placeWindow(window, size, screen, available, scale);
    }
    const int left = at.x + box->x;
    const int below = at.y + box->y + box->height + besideGap;
    const int above = at.y + box->y - besideGap - size.height;
    const bool roomBelow = below + size.height <= available.y + available.height;
    return keepWithin({left, roomBelow || above < available.y ? below : above}, size, available);
}

std::string Program::title(WindowKind window) const {
    const std::string_view caption = formOf(window).caption;
    return std::string(caption.empty() ? "Talsmedja" : caption);
}

std::string Program::spokenTitle(WindowKind window) const {
    return titleInWords(formOf(window).caption);
}

void Program::focus(WindowKind window, std::string control, bool selects) {
    WindowState& s = store_.change(window);
    s.focus = std::move(control);
    effects_.push_back({Effect::Kind::Focus, window, s.focus});
    effects_.back().selects = selects;
}

void Program::say(WindowKind window, Channel channel, std::string words) {
    effects_.push_back({Effect::Kind::Say, window, {}, channel, std::move(words)});
}

void Program::openWindow(WindowKind window) {
    HandlerScope handler(*this);
    if (model_.isOpen(window)) {
        activate(window); // already open: it only comes to the front
        return;
    }
    store_.open(window);
    model_.add(window);
    effects_.push_back({Effect::Kind::Open, window});
    if (const auto load = rulesOf(window).load) {
        WindowContext w = context();
        load(w);
    }
    if (!model_.isOpen(window)) {
        return; // its load handler closed it again
    }
    say(window, Channel::Opening, openingWords(window));
    // The first control in the tab order, unless activation moves it.
    focus(window, firstFocus(window, focusables(window)));
    activate(window);
}

void Program::closeWindow(WindowKind window) {
    HandlerScope handler(*this);
    if (!model_.isOpen(window)) {
        return;
    }
    model_.remove(window);
    store_.close(window);
    effects_.push_back({Effect::Kind::Close, window});
    if (const auto unload = rulesOf(window).unload) {
        WindowContext w = context();
        unload(w);
    }
}

void Program::activate(WindowKind window) {
    model_.activate(window);
    store_.change(window);
    effects_.push_back({Effect::Kind::Activate, window});
    // A pupil's window with a text box to type in puts the focus there as it becomes
    // active, while the box takes it: the name, the answer (not a link only to copy). The
    // teacher's windows keep the focus where the teacher left it.
    if (formOf(window).forTeacher) {
        return;
    }
    for (const FormControl& c : formOf(window).controls) {
        if (c.kind == ControlKind::box && !c.readOnly && takesFocus(window, c.name)) {
            focus(window, std::string(c.name));
            return;
        }
    }
}

// What a pupil could reach: a control that shows and is enabled, of its kind, in a window
// that is open. The program acts on nothing else, whoever asks: every handler may rely
// on its control being there to be used (a summary button still hidden mid-drill, a
// disabled box, a closed window's control are no one's to use).
bool Program::reachable(WindowKind window, std::string_view name, ControlKind kind) const {
    const FormControl* form = controlOf(window, name);
    const bool kindFits =
        form &&
        (form->kind == kind || (kind == ControlKind::option && form->kind == ControlKind::check));
    return kindFits && takesFocus(window, name);
}

Effects Program::clicked(WindowKind window, std::string_view name) {
    if (!reachable(window, name, ControlKind::button)) {
        return {};
    }
    return handle([&] { click(window, name); });
}

void Program::click(WindowKind window, std::string_view name) {
    for (const Click& c : rulesOf(window).clicks) {
        if (c.control == name) {
            WindowContext w = context();
            c.handler(w);
            return;
        }
    }
}

Effects Program::typed(WindowKind window, std::string_view box, std::string text) {
    if (!reachable(window, box, ControlKind::box)) {
        return {};
    }
    return handle([&] { typeInto(window, box, std::move(text)); });
}

void Program::typeInto(WindowKind window, std::string_view box, std::string text) {
    const FormControl* form = controlOf(window, box);
    if (!form || form->readOnly) {
        return; // only to read and copy from
    }
    if (form->role == ControlRole::answer && !isAnswerText(text)) {
        // The box keeps what it held: the face puts it back, and the pupil is told.
        store_.control(window, box);
        openWindow(W::forbidden);
        return;
    }
    // Typing runs no handler; a box holds no more than its form allows.
    changedBox_ = std::string(box);
    changedFrom_ = std::string(textOf(window, box));
    store_.control(window, box).text =
        form->maxLength > 0
            ? firstCharacters(std::move(text), static_cast<std::size_t>(form->maxLength))
            : text;
    if (const auto changed = rulesOf(window).changed) {
        WindowContext w = context();
        changed(w);
    }
    changedBox_.clear();
}

Effects Program::chose(WindowKind window, std::string_view option) {
    if (!reachable(window, option, ControlKind::option)) {
        return {};
    }
    return handle([&] { choose(window, option); });
}

// The option buttons of one frame form one group: choosing one clears the others of
// its frame and leaves the other frames alone.
// A check box stands alone: choosing it ticks or clears it.
void Program::choose(WindowKind window, std::string_view option) {
    const FormControl* form = controlOf(window, option);
    if (form && form->kind == ControlKind::check) {
        Control& check = store_.control(window, option);
        check.checked = !check.checked.value_or(false);
    } else {
        for (const FormControl* c : optionGroup(window, option)) {
            store_.control(window, c->name).checked = c->name == option;
        }
    }
    if (const auto changed = rulesOf(window).changed) {
        WindowContext w = context();
        changed(w);
    }
}

// Tab into a text box selects what it holds, as in every well-made program: typing then
// replaces it.
void Program::tab(WindowKind window, bool backwards) {
    const std::string next = nextTabStop(window, state(window), focusables(window), backwards);
    if (!next.empty()) {
        const FormControl* form = controlOf(window, next);
        focus(window, next, form && form->kind == ControlKind::box);
    }
}

KeyReply Program::key(WindowKind window, std::string_view name, const KeyChord& chord) {
    KeyReply reply{KeyOutcome::Toolkit, {}};
    if (!model_.isOpen(window)) {
        return reply;
    }
    const FormControl* form = controlOf(window, name);
    reply.effects = handle([&] {
        if (model_.active() != window) {
            activate(window); // the pupil came back to it: it is active before the key
        }
        if (movesFocus(chord)) {
            reply.outcome = KeyOutcome::Handled;
            tab(window, chord.shift);
            return;
        }
        if (!form || !takesFocus(window, name)) {
            return;
        }
        switch (form->kind) {
        case ControlKind::button:
            if (pressesButton(chord)) {
                reply.outcome = KeyOutcome::Handled;
                if (!chord.repeat) {
                    click(window, name);
                }
            }
            break;
        case ControlKind::check:
            if (choosesOption(chord)) {
                reply.outcome = KeyOutcome::Handled;
                if (!chord.repeat) {
                    choose(window, name);
                }
            }
            break;
        case ControlKind::option:
            if (choosesOption(chord)) {
                reply.outcome = KeyOutcome::Handled;
                choose(window, name);
            } else if (const int step = optionStep(chord)) {
                reply.outcome = KeyOutcome::Handled;
                const std::string next = optionBeside(window, name, step, focusables(window));
                choose(window, next);
                focus(window, next);
            }
            break;
        case ControlKind::table:
            if (const Control* table = store_.find(window, name); table && table->cell) {
                const int rows = table->rows ? static_cast<int>(table->rows->size()) : 0;
                if (const auto to = tableStep(chord, *table->cell, rows, columnsOf(form))) {
                    reply.outcome = KeyOutcome::Handled;
                    if (*to != table->cell) {
                        store_.control(window, name).cell = *to;
                    }
                }
            }
            break;
        case ControlKind::box:
            if (form->role != ControlRole::answer) {
                break;
            }
            switch (judgeChord(chord)) {
            case KeyAction::Erase:
                reply.outcome = KeyOutcome::Erase;
                break;
            case KeyAction::Mark:
                reply.outcome = KeyOutcome::Handled;
                if (!chord.repeat) {
                    if (const auto answered = rulesOf(window).answered) {
                        WindowContext w = context();
                        answered(w);
                    }
                }
                break;
            case KeyAction::Refuse:
                reply.outcome = KeyOutcome::Handled;
                openWindow(W::forbidden);
                break;
            case KeyAction::Insert:
            case KeyAction::NotMine:
                break;
            }
            break;
        default:
            break;
        }
    });
    return reply;
}

Effects Program::pressed(WindowKind window, std::string_view name, std::optional<Cell> cell) {
    if (!model_.isOpen(window)) {
        return {};
    }
    return handle([&] {
        // A click on a table's cell is where the keyboard stands in it.
        if (const Control* table = store_.find(window, name);
            cell && table && table->cell && table->rows && cell->row >= 0 &&
            cell->row < int(table->rows->size()) && cell->column >= 0 &&
            cell->column < columnsOf(controlOf(window, name))) {
            store_.control(window, name).cell = *cell;
        }
        // The pupil came back to another window: it becomes active before the click
        // is handled, and its activate handler runs.
        if (model_.active() != window) {
            activate(window);
        }
        if (!name.empty() && takesFocus(window, name)) {
            focus(window, std::string(name));
        }
    });
}

void Program::focusMoved(WindowKind window, std::string_view name) {
    if (takesFocus(window, name) && state(window).focus != name) {
        store_.advance();
        store_.changeNow(window).focus = std::string(name); // the face has put it there already
    }
}

Effects Program::closedByDesktop(WindowKind window) {
    if (!model_.isOpen(window)) {
        return {};
    }
    return handle([&] {
        if (const auto mayClose = rulesOf(window).mayClose) {
            WindowContext w = context();
            if (!mayClose(w)) {
                return; // it asked first
            }
        }
        closeWindow(window);
    });
}

Effects Program::saved(WindowKind window, bool written) {
    if (!model_.isOpen(window)) {
        return {};
    }
    return handle([&] {
        if (const auto saved = rulesOf(window).saved) {
            WindowContext w = context();
            saved(w, written);
        }
    });
}

Effects Program::codesRead(WindowKind window, std::string_view box,
                           const std::vector<std::string>& codes) {
    if (!reachable(window, box, ControlKind::box)) {
        return {};
    }
    return handle([&] {
        if (const auto read = rulesOf(window).codesRead) {
            WindowContext w = context();
            read(w, codes);
        }
    });
}

bool handsOverAt(std::string_view address) {
    const auto teachers = teachersWindowFor(readAddress(address));
    return teachers && !rulesOf(*teachers).here;
}

double desktopScale(std::string_view address, Size room) {
    SeededRandom unused(0); // nothing is drawn: only the first windows are opened
    Program program(unused, ",");
    program.start(address);
    const FormSize largest = program.windowsToFit();
    const Size beside =
        largest.teacher ? Size{} : Size{formOf(W::tip).width, formOf(W::tip).height};
    return windowScale({largest.width, largest.height}, room, false, beside, largest.leastTarget,
                       false);
}

bool Program::holdsUnsaved() const {
    if (model_.ended()) {
        return false;
    }
    for (std::size_t i = 0; i < windowKindCount; ++i) {
        const auto holds = rulesOf(static_cast<WindowKind>(i)).holdsUnsaved;
        if (holds && holds(context())) {
            return true;
        }
    }
    return false;
}

std::string Program::formName(WindowKind window, std::string_view name) const {
    const FormControl* form = controlOf(window, name);
    return form ? std::string(form->accessibleName) : std::string();
}

std::string Program::openingWords(WindowKind window) const {
    const std::string_view outer = formOf(window).controls.front().name;
    for (const Said& s : said(window)) {
        if (s.control == outer) {
            return s.name;
        }
    }
    return formName(window, outer);
}

std::vector<Said> Program::said(WindowKind window) const {
    if (!model_.isOpen(window)) {
        return {};
    }
    const auto says = rulesOf(window).says;
    return says ? says(context()) : std::vector<Said>{};
}

std::string_view Program::heardWithFocus(WindowKind window) const {
    return heardBehind_ && heardBehind_->first == window && model_.isOpen(window)
               ? std::string_view(heardBehind_->second)
               : std::string_view();
}

} // namespace talsmedja
