// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/program.hpp"

#include "core/focus_order.hpp"
#include "core/forms.hpp"
#include "core/number_text.hpp"
#include "core/score.hpp"
#include "core/speech.hpp"
#include "core/utf8.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace talsmedja {

using W = WindowKind;

// One row for each window: what it does as it loads, what each of its buttons does, and
// what it says beyond its form, side by side. Everything else (opening, closing, the
// focus, keys, typing, choosing) is the same for every window and lives in Program.
struct Program::Rows {
    using Handler = void (*)(Program&, WindowKind);
    struct Click {
        std::string_view control;
        Handler handler;
    };
    struct Row {
        void (*load)(Program&);
        std::array<Click, 3> clicks; // empty names are no buttons
        std::vector<Said> (*says)(const Program&, WindowKind);
        void (*unload)(Program&) = nullptr;  // as it closes
        void (*changed)(Program&) = nullptr; // a box's text, an option or a check changed
    };

    static void close(Program& p, WindowKind w) { p.close(w); }
    static std::vector<Said> nothing(const Program&, WindowKind) { return {}; }

    static const Row& of(WindowKind kind) {
        static const std::array<Row, windowKindCount> rows{{
            // frmLOGIN
            {nullptr,
             {{{"cmbLOGIN", [](Program& p, W) { p.logIn(); }},
               {"cmbINFO", [](Program& p, W) { p.openWindow(W::about); }},
               {"cmbSTÄNG", close}}},
             nothing},
            // frmALTERNATIV
            {[](Program& p) { p.loadChoice(); },
             {{{"cmbOK", [](Program& p, W) { p.confirmChoice(); }}}},
             [](const Program& p, W) { return p.choiceSays(); }},
            // frmRÄKNA
            {[](Program& p) { p.loadQuiz(); },
             {{{"cmbOK", [](Program& p, W) { p.markAnswer(); }},
               {"cmbSUMMA",
                [](Program& p, W w) {
                    p.close(w);
                    p.openWindow(W::summary);
                }}}},
             [](const Program& p, W) { return p.quizSays(); },
             // The drill dies with its window; the counts live on in the record.
             [](Program& p) { p.drill_.reset(); }},
            // frmSUMMA
            {[](Program& p) { p.loadSummary(); },
             {{{"cmbBACK",
                [](Program& p, W w) {
                    p.close(w);
                    p.openWindow(W::login);
                }},
               {"cmbSTÄNG", close},
               {"cmbBETYG", [](Program& p, W) { p.openWindow(W::grade); }}}},
             [](const Program& p, W) { return p.summarySays(); }},
            // frmBETYG
            {[](Program& p) { p.loadGrade(); },
             {{{"Command1", close}}},
             [](const Program& p, W) { return p.gradeSays(); }},
            // frmFEL, frmFEL2, frmTIPS: notices, heard as they read; the first may carry
            // another message than its form's
            {[](Program& p) { p.loadNotice(); },
             {{{"cmbBACK", close}}},
             [](const Program& p, W w) { return p.noticeSays(w); }},
            {nullptr,
             {{{"cmbBACK", close}}},
             [](const Program& p, W w) { return p.noticeSays(w); }},
            {nullptr,
             {{{"Command1", close}}},
             [](const Program& p, W w) { return p.noticeSays(w); }},
            // frmINFO
            {nullptr, {{{"cmbSTÄNG", close}}}, nothing},
            // frmLÄRARE
            {[](Program& p) { p.loadTeacher(); },
             {{{"cmbSKAPA", [](Program& p, W) { p.makeLink(); }},
               {"cmbKOPIERA", [](Program& p, W) { p.copyLink(); }},
               {"cmbSTÄNG", close}}},
             nothing,
             nullptr,
             [](Program& p) { p.teacherChanged(); }},
        }};
        return rows[static_cast<std::size_t>(kind)];
    }
};

namespace {

// The option buttons of the choice window, and what each stands for.
constexpr std::array<std::pair<std::string_view, Operation>, 4> operationOptions{{
    {"Option1", Operation::plus},
    {"Option2", Operation::minus},
    {"Option3", Operation::times},
    {"Option4", Operation::dividedBy},
}};
constexpr std::array<std::pair<std::string_view, Level>, 3> levelOptions{{
    {"Option5", Level::easy},
    {"Option6", Level::medium},
    {"Option7", Level::hard},
}};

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
            program_.fitTexts(); // every text as it now stands, at the size it fits at
        }
        ++program_.revision_;
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    Program& program_;
};

// What the face must do, in the order a face does it: windows opened and closed, then
// the active window and its focus, then what is copied and the words.
Effects Program::finished(Effects done) {
    Effects out;
    for (Effect& e : done) {
        if (e.kind == Effect::Kind::Open || e.kind == Effect::Kind::Close) {
            out.push_back(std::move(e));
        }
    }
    const auto active = model_.active();
    bool activated = false;
    bool focused = false;
    bool selects = false; // as the last move of the focus in the active window said
    for (const Effect& e : done) {
        activated = activated || (e.kind == Effect::Kind::Activate && e.window == active);
        if (e.kind == Effect::Kind::Focus && e.window == active) {
            focused = true;
            selects = e.selects;
        }
    }
    if (active && activated) {
        out.push_back({Effect::Kind::Activate, *active, state(*active).focus});
        out.back().selects = selects;
    } else if (active && focused) {
        out.push_back({Effect::Kind::Focus, *active, state(*active).focus});
        out.back().selects = selects;
    }
    // A window the focus comes back to says again what it said as it opened, as the
    // focus enters it: the quiz window its question.
    const bool opened = std::any_of(done.begin(), done.end(), [&](const Effect& e) {
        return e.kind == Effect::Kind::Open && e.window == active;
    });
    if (active && activated && active != activeBefore_ && !opened) {
        out.push_back({Effect::Kind::Say, *active, {}, Channel::Opening, openingWords(*active)});
    }
    for (Effect& e : done) {
        if (e.kind == Effect::Kind::Copy) {
            out.push_back(std::move(e)); // before the words that say it is done
            continue;
        }
        if (e.kind != Effect::Kind::Say) {
            continue;
        }
        if (e.channel == Channel::Opening) {
            if (!model_.isOpen(e.window)) {
                continue; // it closed again before anyone could hear it
            }
            if (e.window != active) {
                e.channel = Channel::Behind; // no focus will enter it
                if (active) {
                    if (!heardBehind_ || heardBehind_->first != *active) {
                        heardBehind_.emplace(*active, std::string());
                    }
                    heardBehind_->second += (heardBehind_->second.empty() ? "" : " ") + e.words;
                    states_[*active].revision = revision_;
                }
            }
        }
        out.push_back(std::move(e));
    }
    return out;
}

// Runs one of the pupil's actions as a handler and returns what the face must do.
template <typename Action> Effects Program::handle(Action action) {
    activeBefore_ = model_.active();
    // What a window behind said has been heard with the focused control by now.
    if (heardBehind_) {
        states_[heardBehind_->first].revision = revision_ + 1;
        heardBehind_.reset();
    }
    {
        HandlerScope scope(*this);
        action();
    }
    return finished(std::exchange(effects_, {}));
}

Program::Program(RandomSource& random, std::string_view regionalSeparator)
    : random_(random), separator_(writtenSeparator(regionalSeparator)) {}

Effects Program::start(std::string_view address) {
    const AddressReading reading = readAddress(address);
    page_ = pageOf(address);
    return handle([&] {
        if (reading.asks == AddressReading::Asks::Teacher) {
            openWindow(W::teacher); // the teacher's own address: no pupil's window
            return;
        }
        if (reading.asks == AddressReading::Asks::Drill) {
            teacherDrill_ = reading.drill;
        }
        openWindow(W::login);
        if (reading.asks == AddressReading::Asks::Problem) {
            // Told in the program's own notice, over the login window.
            noticeMessage_ = messageFor(reading.problem);
            openWindow(W::missing);
        }
    });
}

const WindowState& Program::state(WindowKind window) const {
    static const WindowState closed;
    const auto it = states_.find(window);
    return it == states_.end() ? closed : it->second;
}

bool Program::has(WindowKind window, std::string_view name) const {
    return controlOf(window, name) != nullptr;
}

// Every change to a control goes through here, so the window's revision follows it.
Control& Program::control(WindowKind window, std::string_view name) {
    WindowState& s = states_[window];
    s.revision = revision_ + 1;
    const auto it = s.controls.find(name);
    return it != s.controls.end() ? it->second : s.controls[std::string(name)];
}

// A control's text is drawn in its box: a label's wrapped, and no line under a button of
// its frame that lies over the label; an option's or a check box's beside its indicator;
// a button's between its bevels.
TextRoom Program::roomOf(WindowKind window, const FormControl& c) const {
    TextRoom room{c.width, c.height, c.kind == ControlKind::label, {}};
    switch (c.kind) {
    case ControlKind::option:
    case ControlKind::check:
        room.width -= 16; // the indicator, 13 pixels, and the 3 between it and the text
        break;
    case ControlKind::button:
        room.width -= 6;
        break;
    case ControlKind::label:
        for (const FormControl& button : formOf(window).controls) {
            if (button.kind != ControlKind::button || button.parent != c.parent ||
                !shows(window, button.name)) {
                continue;
            }
            const bool across = button.x < c.x + c.width && button.x + button.width > c.x;
            const bool down = button.y < c.y + c.height && button.y + button.height > c.y;
            if (across && down && button.x > c.x) {
                room.bands.push_back(
                    {button.y - c.y, button.y + button.height - c.y, button.x - c.x - 2});
            }
        }
        break;
    default:
        break;
    }
    return room;
}

FittedText Program::fitted(WindowKind window, std::string_view name) const {
    const FormControl* c = controlOf(window, name);
    if (!c) {
        return {};
    }
    return fitText(textOf(window, name), roomOf(window, *c), {c->bold, c->italic}, c->pointSize);
}

void Program::fitTexts() {
    const int since = std::exchange(fittedUpTo_, revision_ + 1);
    for (const WindowKind window : model_.stack()) {
        if (state(window).revision <= since) {
            continue; // nothing in it changed since its texts were last fitted
        }
        for (const FormControl& c : formOf(window).controls) {
            const bool text = c.kind == ControlKind::label || c.kind == ControlKind::option ||
                              c.kind == ControlKind::check || c.kind == ControlKind::button;
            if (!text || !c.picture.empty() || c.role != ControlRole::none) {
                continue;
            }
            // Every label's size is told as it opens (the face draws its lines at the
            // height that goes with it), and every control's whenever it changes.
            const double points = fitted(window, c.name).points;
            const Control* now = find(window, c.name);
            if (now && now->points ? *now->points != points
                                   : c.kind == ControlKind::label || points != c.pointSize) {
                control(window, c.name).points = points;
            }
        }
    }
}

const Control* Program::find(WindowKind window, std::string_view name) const {
    const auto& controls = state(window).controls;
    const auto it = controls.find(name);
    return it == controls.end() ? nullptr : &it->second;
}

std::string_view Program::textOf(WindowKind window, std::string_view name) const {
    if (const Control* c = find(window, name); c && c->text) {
        return *c->text;
    }
    const FormControl* form = controlOf(window, name);
    return form ? form->text : std::string_view();
}

bool Program::shows(WindowKind window, std::string_view name) const {
    for (const FormControl* form = controlOf(window, name); form;
         form = controlOf(window, form->parent)) {
        const Control* c = find(window, form->name);
        if (!(c && c->visible ? *c->visible : form->visible)) {
            return false; // hidden, or in a frame that is
        }
    }
    return true;
}

bool Program::takesFocus(WindowKind window, std::string_view name) const {
    const FormControl* form = controlOf(window, name);
    if (!model_.isOpen(window) || !form || !mayTakeFocus(form->kind)) {
        return false;
    }
    const Control* c = find(window, name);
    const bool enabled = !c || c->enabled.value_or(true);
    return shows(window, name) && enabled;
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

std::string Program::title(WindowKind window) const {
    const std::string_view caption = formOf(window).caption;
    return std::string(caption.empty() ? "Talsmedja" : caption);
}

std::string Program::spokenTitle(WindowKind window) const {
    return titleInWords(formOf(window).caption);
}

void Program::focus(WindowKind window, std::string control, bool selects) {
    WindowState& s = states_[window];
    s.focus = std::move(control);
    s.revision = revision_ + 1;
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
    states_[window] = WindowState{};
    states_[window].revision = revision_ + 1;
    model_.add(window);
    effects_.push_back({Effect::Kind::Open, window});
    if (const auto load = Rows::of(window).load) {
        load(*this);
    }
    if (!model_.isOpen(window)) {
        return; // its load handler closed it again
    }
    say(window, Channel::Opening, openingWords(window));
    // The first control in the tab order, unless activation moves it.
    focus(window, firstFocus(*this, window));
    activate(window);
}

void Program::close(WindowKind window) {
    HandlerScope handler(*this);
    if (!model_.isOpen(window)) {
        return;
    }
    model_.remove(window);
    states_.erase(window);
    effects_.push_back({Effect::Kind::Close, window});
    if (const auto unload = Rows::of(window).unload) {
        unload(*this);
    }
}

void Program::activate(WindowKind window) {
    model_.activate(window);
    states_[window].revision = revision_ + 1;
    effects_.push_back({Effect::Kind::Activate, window});
    // A pupil's window with a text box puts the focus there as it becomes active, while
    // the box takes it: the name, the answer. The teacher's window keeps the focus where
    // the teacher left it.
    if (formOf(window).forTeacher) {
        return;
    }
    for (const FormControl& c : formOf(window).controls) {
        if (c.kind == ControlKind::box && takesFocus(window, c.name)) {
            focus(window, std::string(c.name));
            return;
        }
    }
}

void Program::loadNotice() {
    if (noticeMessage_) {
        control(W::missing, "lblFEL").text = *std::exchange(noticeMessage_, std::nullopt);
    }
}

void Program::loadChoice() {
    control(W::choice, "lblNAME").text = record_.name;
    if (teacherDrill_) {
        // The teacher has chosen: the window shows what, in place of the choice.
        control(W::choice, "fraSÄTT").visible = false;
        control(W::choice, "fraNIVÅ").visible = false;
        Control& drill = control(W::choice, "lblÖVNING");
        drill.visible = true;
        const std::string& title = teacherDrill_->title;
        drill.text = (title.empty() ? "" : isolated(title) + "\n\n") +
                     practisedInWords(*teacherDrill_) + ".";
    }
}

void Program::loadQuiz() {
    control(W::quiz, "lblNAME").text = record_.name;
    const std::vector<Operation> operations =
        teacherDrill_ ? teacherDrill_->operations
                      : std::vector<Operation>{record_.operation.value_or(Operation::plus)};
    // The tip says divisions are answered with two decimals: only where one may be.
    if (std::find(operations.begin(), operations.end(), Operation::dividedBy) != operations.end() &&
        !(teacherDrill_ && everyAnswerWhole(*teacherDrill_))) {
        openWindow(W::tip);
    }
    drill_.emplace(record_, random_, separator_, teacherDrill_ ? &*teacherDrill_ : nullptr);
    cameBack_ = 0;
    showDrill();
}

void Program::loadSummary() {
    control(W::summary, "lblNAME").text = record_.name;
    control(W::summary, "lblSVARAT").text = doubleToText(record_.answeredCount, separator_);
    control(W::summary, "lblRÄTT").text = doubleToText(record_.correctCount, separator_);
    if (const auto percentage = percentageText(record_.correctCount, record_.answeredCount)) {
        control(W::summary, "lblPROC").text = *percentage;
    }
    if (teacherDrill_ && teacherDrill_->repeatMissed) {
        Control& again = control(W::summary, "lblIGEN");
        again.visible = true;
        again.text = std::to_string(cameBack_) + " tal kom tillbaka";
    }
    // The grade is the pupil's to see as soon as the drill is summed up.
    control(W::summary, "cmbBETYG").visible = true;
}

void Program::loadGrade() {
    const auto band = gradeBand(tenths());
    if (teacherDrill_) {
        // The teacher's drill where the operation and the level stand: its signs and its
        // kind of numbers, and an assessment of the drill rather than of one operation at
        // one level.
        std::string signs;
        for (const Operation o : teacherDrill_->operations) {
            signs += (signs.empty() ? "" : " ") + std::string(signOf(o));
        }
        control(W::grade, "lblSÄTT").text = signs;
        control(W::grade, "lblNIVÅ").text = std::string(numbersInWords(*teacherDrill_));
        if (band) {
            control(W::grade, "lblBETYG" + std::to_string(*band)).text =
                std::string(assessmentOfDrill(*band));
        }
    } else {
        if (record_.operation) {
            control(W::grade, "lblSÄTT").text = std::string(signOf(*record_.operation));
        }
        if (record_.level) {
            control(W::grade, "lblNIVÅ").text = std::string(displayNameOf(*record_.level));
        }
    }
    if (band) {
        control(W::grade, "lblBETYG" + std::to_string(*band)).visible = true;
    }
}

namespace {
// The teacher's window: what its checks, options and boxes stand for.
constexpr std::array<std::pair<std::string_view, Operation>, 4> operationChecks{{
    {"chkPLUS", Operation::plus},
    {"chkMINUS", Operation::minus},
    {"chkGÅNGER", Operation::times},
    {"chkDELAT", Operation::dividedBy},
}};
constexpr std::array<std::pair<std::string_view, TeacherDrill::Numbers>, 3> numbersOptions{{
    {"optNIVÅ", TeacherDrill::Numbers::level},
    {"optOMRÅDE", TeacherDrill::Numbers::ranges},
    {"optTABELL", TeacherDrill::Numbers::tables},
}};
constexpr std::array<std::pair<std::string_view, Level>, 3> teacherLevels{{
    {"optLÄTT", Level::easy},
    {"optMEDEL", Level::medium},
    {"optSVÅR", Level::hard},
}};
constexpr std::array<std::string_view, 4> rangeBoxes{"txtFRÅN1", "txtTILL1", "txtFRÅN2",
                                                     "txtTILL2"};
} // namespace

// The window opens with the ordinary drill's settings, for the teacher to change.
void Program::loadTeacher() {
    const W w = W::teacher;
    const TeacherDrill drill;
    control(w, "chkPLUS").checked = true;
    control(w, "optNIVÅ").checked = true;
    control(w, "optLÄTT").checked = true;
    for (std::size_t i = 0; i < rangeBoxes.size(); ++i) {
        const TeacherDrill::Range& range = i < 2 ? drill.first : drill.second;
        control(w, rangeBoxes[i]).text = std::to_string(i % 2 == 0 ? range.from : range.to);
    }
    control(w, "txtANTAL").text = std::to_string(drill.questions);
    control(w, "txtSIDA").text = page_;
    teacherChanged();
}

// Only what the chosen kind of numbers uses can be changed; a link made before the
// change no longer says what the window does, so it goes.
void Program::teacherChanged() {
    const W w = W::teacher;
    const auto checked = [&](std::string_view name) {
        const Control* c = find(w, name);
        return c && c->checked.value_or(false);
    };
    for (const auto& [name, level] : teacherLevels) {
        control(w, name).enabled = checked("optNIVÅ");
    }
    for (const std::string_view box : rangeBoxes) {
        control(w, box).enabled = checked("optOMRÅDE");
    }
    control(w, "txtTABELLER").enabled = checked("optTABELL");
    control(w, "txtLÄNK").text = "";
    control(w, "imgQR").text = "";
    control(w, "imgQR").visible = false;
    control(w, "cmbKOPIERA").enabled = false;
    // A control disabled under the focus hands it on, as a toolkit would.
    if (const std::string& now = state(w).focus; !now.empty() && !takesFocus(w, now)) {
        tab(w, false);
    }
}

std::variant<TeacherDrill, std::string> Program::teacherFormDrill() const {
    const W w = W::teacher;
    const auto checked = [&](std::string_view name) {
        const Control* c = find(w, name);
        return c && c->checked.value_or(false);
    };
    TeacherDrill drill;
    drill.operations.clear();
    for (const auto& [name, operation] : operationChecks) {
        if (checked(name)) {
            drill.operations.push_back(operation);
        }
    }
    for (const auto& [name, numbers] : numbersOptions) {
        if (checked(name)) {
            drill.numbers = numbers;
        }
    }
    for (const auto& [name, level] : teacherLevels) {
        if (checked(name)) {
            drill.level = level;
        }
    }
    if (drill.numbers == TeacherDrill::Numbers::ranges) {
        int* ends[] = {&drill.first.from, &drill.first.to, &drill.second.from, &drill.second.to};
        for (std::size_t i = 0; i < rangeBoxes.size(); ++i) {
            const auto value = readWhole(textOf(w, rangeBoxes[i]));
            if (!value) {
                return std::string("Skriv heltal från 0 till 999 i rutorna för från–till.");
            }
            *ends[i] = *value;
        }
    }
    if (drill.numbers == TeacherDrill::Numbers::tables) {
        drill.tables = readTables(textOf(w, "txtTABELLER")).value_or(std::vector<int>{});
    }
    drill.questions = readWhole(textOf(w, "txtANTAL")).value_or(0);
    drill.repeatMissed = checked("chkIGEN");
    drill.title = std::string(textOf(w, "txtRUBRIK"));
    if (auto problem = problemWith(drill)) {
        return *problem;
    }
    return drill;
}

// The link and its QR code, or the notice of what is wrong with the drill.
void Program::makeLink() {
    const W w = W::teacher;
    auto drill = teacherFormDrill();
    auto problem = problemWithPage(textOf(w, "txtSIDA"));
    if (auto* drillProblem = std::get_if<std::string>(&drill)) {
        problem = *drillProblem;
    }
    if (problem) {
        noticeMessage_ = *problem;
        openWindow(W::missing);
        return;
    }
    const TeacherDrill& made = std::get<TeacherDrill>(drill);
    const std::string link = drillLink(made, textOf(w, "txtSIDA"));
    control(w, "txtLÄNK").text = link;
    control(w, "imgQR").text = link;
    control(w, "imgQR").visible = true;
    control(w, "cmbKOPIERA").enabled = true;
    say(w, Channel::News, "Länken är klar. " + practisedInWords(made) + ".");
}

void Program::copyLink() {
    const std::string link(textOf(W::teacher, "txtLÄNK"));
    if (link.empty()) {
        return;
    }
    effects_.push_back({Effect::Kind::Copy, W::teacher, "txtLÄNK", Channel::News, link});
    say(W::teacher, Channel::News, "Länken är kopierad.");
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
    for (const Rows::Click& c : Rows::of(window).clicks) {
        if (!c.control.empty() && c.control == name) {
            c.handler(*this, window);
            return;
        }
    }
}

Effects Program::typed(WindowKind window, std::string_view box, std::string text) {
    if (!reachable(window, box, ControlKind::box)) {
        return {};
    }
    const FormControl* form = controlOf(window, box);
    return handle([&] {
        if (form->readOnly) {
            return; // only to read and copy from
        }
        if (form->role == ControlRole::answer && !isAnswerText(text)) {
            // The box keeps what it held: the face puts it back, and the pupil is told.
            control(window, box);
            openWindow(W::forbidden);
            return;
        }
        // Typing runs no handler; a box holds no more than its form allows.
        control(window, box).text =
            form->maxLength > 0
                ? firstCharacters(std::move(text), static_cast<std::size_t>(form->maxLength))
                : text;
        if (const auto changed = Rows::of(window).changed) {
            changed(*this);
        }
    });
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
        Control& check = control(window, option);
        check.checked = !check.checked.value_or(false);
    } else {
        for (const FormControl* c : optionGroup(window, option)) {
            control(window, c->name).checked = c->name == option;
        }
    }
    if (const auto changed = Rows::of(window).changed) {
        changed(*this);
    }
}

// Tab into a text box selects what it holds, as in every well-made program: typing then
// replaces it.
void Program::tab(WindowKind window, bool backwards) {
    const std::string next = nextTabStop(*this, window, backwards);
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
                const std::string next = optionBeside(*this, window, name, step);
                choose(window, next);
                focus(window, next);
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
                    markAnswer();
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

Effects Program::pressed(WindowKind window, std::string_view name) {
    if (!model_.isOpen(window)) {
        return {};
    }
    return handle([&] {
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
        WindowState& s = states_[window];
        s.focus = std::string(name); // the face has put it there already
        s.revision = ++revision_;
    }
}

Effects Program::closedByDesktop(WindowKind window) {
    return handle([&] { close(window); }); // no window has a handler for being closed
}

void Program::logIn() {
    const std::string_view name = textOf(W::login, "txtNAME");
    if (name.empty()) {
        openWindow(W::missing);
        return;
    }
    record_.name = std::string(name); // exactly as typed, spaces included
    close(W::login);
    openWindow(W::choice);
}

void Program::confirmChoice() {
    if (teacherDrill_) {
        record_.operation = teacherDrill_->operations.front();
        record_.level = teacherDrill_->level;
        close(W::choice);
        openWindow(W::quiz);
        return;
    }
    const auto chosenOf = [&](const auto& group) {
        for (const auto& [name, value] : group) {
            const Control* c = find(W::choice, name);
            if (c && c->checked.value_or(false)) {
                return std::optional(value);
            }
        }
        return std::optional<decltype(group[0].second)>();
    };
    const auto operation = chosenOf(operationOptions);
    if (!operation) {
        openWindow(W::missing);
        return;
    }
    // Stored before the level is checked: a missing level still leaves it stored.
    record_.operation = operation;
    const auto level = chosenOf(levelOptions);
    if (!level) {
        openWindow(W::missing);
        return;
    }
    record_.level = level;
    close(W::choice);
    openWindow(W::quiz);
}

void Program::markAnswer() {
    if (!drill_ || drill_->over()) {
        return; // both triggers are disabled by now; a late one changes nothing
    }
    drill_->elements().answer = std::string(textOf(W::quiz, "txtSvar"));
    const Drill::Mark mark = drill_->markAnswer();
    cameBack_ = drill_->cameBack();
    showDrill();
    if (mark == Drill::Mark::Missing) {
        openWindow(W::missing);
        return;
    }
    if (!drill_->over()) {
        // The focus stays in the answer box: the mark and the next question are news.
        for (const Said& s : said(W::quiz)) {
            if (s.control == "txtSvar") {
                say(W::quiz, Channel::News, s.description);
            }
        }
        focus(W::quiz, "txtSvar");
    } else {
        // The answer box and "Nästa" are disabled now; the keyboard goes where the
        // only way on is.
        focus(W::quiz, "cmbSUMMA");
    }
}

void Program::showDrill() {
    const QuizElements& e = drill_->elements();
    const auto label = [&](std::string_view name, const Label& element) {
        Control& c = control(W::quiz, name);
        c.text = element.text;
        c.visible = element.visible;
    };
    control(W::quiz, "txtSvar").text = e.answer;
    control(W::quiz, "txtSvar").enabled = e.answerEnabled;
    control(W::quiz, "cmbSUMMA").visible = e.summaryVisible;
    control(W::quiz, "cmbOK").enabled = e.nextEnabled;
    if (teacherDrill_) {
        control(W::quiz, "lblIGEN").visible = e.missedAgain;
    }
    label("lblR", e.rightMark);
    label("lblF", e.wrongMark);
    label("lblFEL", e.expected);
    label("lblSVARAT", e.answered);
    label("lblRÄTT", e.correct);
    label("lblTAL1", e.first);
    label("lblTECKEN", e.sign);
    label("lblTAL2", e.second);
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
    return Rows::of(window).says(*this, window);
}

std::string_view Program::heardWithFocus(WindowKind window) const {
    return heardBehind_ && heardBehind_->first == window && model_.isOpen(window)
               ? std::string_view(heardBehind_->second)
               : std::string_view();
}

namespace {
// A window's outer frame carries what the window says as it opens: a reader speaks a
// frame's name when the focus enters it, before the focused control.
Said heading(std::string_view frame, std::string frameName, std::string_view words) {
    return Said{std::string(frame), std::move(frameName) + ". " + std::string(words), {}};
}
} // namespace

// A notice is heard as it reads: its outer frame, then its message (its first label).
std::vector<Said> Program::noticeSays(WindowKind window) const {
    const auto& controls = formOf(window).controls;
    for (const FormControl& c : controls) {
        if (c.kind == ControlKind::label) {
            const std::string_view frame = controls.front().name;
            return {
                heading(frame, formName(window, frame), messageInWords(textOf(window, c.name)))};
        }
    }
    return {};
}

// Heard before "Starta om", so that one key does not throw the result away unheard.
std::vector<Said> Program::summarySays() const {
    const W w = W::summary;
    std::string words = summaryInWords(textOf(w, "lblNAME"), textOf(w, "lblSVARAT"),
                                       textOf(w, "lblRÄTT"), textOf(w, "lblPROC"));
    if (teacherDrill_ && teacherDrill_->repeatMissed) {
        words += ", " + std::string(textOf(w, "lblIGEN"));
    }
    return {heading("fraSUMMA", formName(w, "fraSUMMA"), words)};
}

// The choice window tells the teacher's drill, where there is one, as it opens; the
// label that shows it tells it too, to a reader that comes to it.
std::vector<Said> Program::choiceSays() const {
    if (!teacherDrill_) {
        return {};
    }
    const std::string practised = practisedInWords(*teacherDrill_);
    const std::string& title = teacherDrill_->title;
    return {{"fraALTERNATIV", drillNameInWords(*teacherDrill_) + ". " + practised, {}},
            {"lblÖVNING", formName(W::choice, "lblÖVNING"),
             (title.empty() ? "" : title + ". ") + practised}};
}

std::vector<Said> Program::gradeSays() const {
    std::string assessment;
    if (const auto band = gradeBand(tenths())) {
        assessment = messageInWords(textOf(W::grade, "lblBETYG" + std::to_string(*band)));
    }
    if (teacherDrill_) {
        return {heading("fraBETYG", formName(W::grade, "fraBETYG"),
                        drillNameInWords(*teacherDrill_) + ". " + practisedInWords(*teacherDrill_) +
                            ". " + assessment)};
    }
    return {heading("fraBETYG", formName(W::grade, "fraBETYG"),
                    gradeInWords(record_.operation.value_or(Operation::plus),
                                 record_.level.value_or(Level::easy), assessment))};
}

// The correct answers counted in tenths of the drill: a drill of ten questions is graded
// by its count, any other by its share on the same scale.
int Program::tenths() const {
    const int questions = teacherDrill_ ? teacherDrill_->questions : questionsPerDrill;
    return questions == questionsPerDrill ? record_.correctCount
                                          : record_.correctCount * 10 / questions;
}

std::vector<Said> Program::quizSays() const {
    const W w = W::quiz;
    const QuizElements& e = drill_->elements();
    const Operation operation = drill_->question().operation;
    // The questions answered wrong come back with the counters standing still: the
    // pupil hears so with the first of them, and whenever the window is heard anew.
    const std::string missedAgain =
        e.missedAgain ? std::string(textOf(w, "lblIGEN")) + ". " : std::string();
    const std::string question = questionInWords(operation, e.first.text, e.second.text);
    std::optional<std::string> mark;
    if (e.rightMark.visible || e.wrongMark.visible) {
        mark = markInWords(e.rightMark.visible, e.expected.text);
    }
    const auto plain = [&](std::string_view control, std::string description = {}) {
        return Said{std::string(control), formName(w, control), std::move(description)};
    };
    std::vector<Said> said{
        // The question in reading order, heard as the window opens and whenever the
        // pupil comes back to it.
        heading("fraRÄKNA", formName(w, "fraRÄKNA"), missedAgain + question),
        {"lblTECKEN", std::string(signInWords(operation)), {}},
        plain("Frame2", mark.value_or("")),
    };
    if (!drill_->over()) {
        // The answer box keeps the focus: the mark and the next question are its news,
        // and what it tells when the focus comes back to it.
        said.push_back(plain(
            "txtSvar",
            mark ? afterAnswerInWords(
                       *mark, (drill_->firstToComeBack() ? missedAgain : std::string()) + question)
                 : ""));
        said.push_back(plain("cmbSUMMA"));
    } else {
        // The focus moves to the only way on, which says first how the drill ended.
        said.push_back(plain("txtSvar"));
        said.push_back(
            {"cmbSUMMA",
             afterAnswerInWords(mark.value_or(""), std::nullopt) + ". " + formName(w, "cmbSUMMA"),
             {}});
    }
    return said;
}

} // namespace talsmedja
