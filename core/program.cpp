// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/program.hpp"

#include "core/forms.hpp"
#include "core/number_text.hpp"
#include "core/score.hpp"
#include "core/speech.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace talsmedja {
namespace {

using W = WindowKind;

// The option buttons of the choice window, in the order they are tested.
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
        ++program_.revision_;
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    Program& program_;
};

// Runs one of the pupil's actions as a handler and returns what it made the program say.
template <typename Action> Reply Program::handle(Action action) {
    {
        HandlerScope scope(*this);
        action();
    }
    return std::exchange(spoken_, {});
}

Program::Program(RandomSource& random, std::string_view regionalSeparator)
    : random_(random), separator_(writtenSeparator(regionalSeparator)) {}

Reply Program::start() {
    return open(W::login);
}

Reply Program::open(WindowKind window) {
    return handle([&] { openWindow(window); });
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

bool Program::takesFocus(WindowKind window, std::string_view name) const {
    const FormControl* form = controlOf(window, name);
    if (!model_.isOpen(window) || !form || !mayTakeFocus(form->kind)) {
        return false;
    }
    const Control* c = find(window, name);
    const bool shown = c && c->visible ? *c->visible : form->visible;
    const bool enabled = !c || c->enabled.value_or(true);
    return shown && enabled;
}

std::string Program::firstFocus(WindowKind window) const {
    for (const FormControl& c : formOf(window).controls) {
        if (takesFocus(window, c.name)) {
            return std::string(c.name);
        }
    }
    return {};
}

void Program::focus(WindowKind window, std::string control) {
    WindowState& s = states_[window];
    s.focus = std::move(control);
    ++s.focusMoves;
    s.revision = revision_ + 1;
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
    load(window);
    if (!model_.isOpen(window)) {
        return; // its load handler closed it again
    }
    spoken_.push_back({window, Spoken::Kind::Opening, openingWords(window)});
    // The first control in the tab order, unless activation moves it.
    focus(window, firstFocus(window));
    activate(window);
}

void Program::close(WindowKind window) {
    HandlerScope handler(*this);
    if (!model_.isOpen(window)) {
        return;
    }
    model_.remove(window);
    states_.erase(window);
    if (window == W::quiz) {
        drill_.reset(); // the drill dies with its window; the counts live on in the record
    }
}

void Program::activate(WindowKind window) {
    model_.activate(window);
    ++activations_;
    states_[window].revision = revision_ + 1;
    // The activate handlers put the focus into the text box, while the box takes it.
    if (window == W::login) {
        focus(window, "txtNAME");
    } else if (window == W::quiz && drill_ && drill_->elements().answerEnabled) {
        focus(window, "txtSvar");
    }
}

void Program::load(WindowKind window) {
    switch (window) {
    case W::choice:
        control(window, "lblNAME").text = record_.name;
        break;
    case W::quiz:
        control(window, "lblNAME").text = record_.name;
        if (record_.operation) {
            control(window, "lblTECKEN").text = std::string(signOf(*record_.operation));
        }
        if (record_.operation == Operation::dividedBy) {
            openWindow(W::tip);
        }
        drill_.emplace(record_, random_, separator_);
        showDrill();
        break;
    case W::summary: {
        control(window, "lblNAME").text = record_.name;
        control(window, "lblSVARAT").text = doubleToText(record_.answeredCount, separator_);
        control(window, "lblRÄTT").text = doubleToText(record_.correctCount, separator_);
        if (const auto percentage =
                percentageText(record_.correctCount, record_.answeredCount, separator_)) {
            control(window, "lblPROC").text = *percentage;
        }
        // The grade is the pupil's to see as soon as the drill is summed up.
        control(window, "cmbBETYG").visible = true;
        break;
    }
    case W::grade:
        if (record_.operation) {
            control(window, "lblSÄTT").text = std::string(signOf(*record_.operation));
        }
        if (record_.level) {
            control(window, "lblNIVÅ").text = std::string(displayNameOf(*record_.level));
        }
        if (const auto band = gradeBand(record_.correctCount)) {
            control(window, "lblBETYG" + std::to_string(*band)).visible = true;
        }
        break;
    default:
        break;
    }
}

Reply Program::clicked(WindowKind window, std::string_view name) {
    if (!model_.isOpen(window)) {
        return {};
    }
    return handle([&] { clickedIn(window, name); });
}

void Program::clickedIn(WindowKind window, std::string_view name) {
    switch (window) {
    case W::login:
        if (name == "cmbLOGIN") {
            logIn();
        } else if (name == "cmbINFO") {
            openWindow(W::about);
        } else if (name == "cmbSTÄNG") {
            close(window);
        }
        break;
    case W::choice:
        if (name == "cmbOK") {
            confirmChoice();
        }
        break;
    case W::quiz:
        if (name == "cmbOK") {
            markAnswer();
        } else if (name == "cmbSUMMA") {
            close(window);
            openWindow(W::summary);
        }
        break;
    case W::summary:
        if (name == "cmbBACK") {
            close(window);
            openWindow(W::login);
        } else if (name == "cmbSTÄNG") {
            close(window);
        } else if (name == "cmbBETYG") {
            openWindow(W::grade);
        }
        break;
    case W::grade:
    case W::tip:
        if (name == "Command1") {
            close(window);
        }
        break;
    case W::missing:
    case W::forbidden:
        if (name == "cmbBACK") {
            close(window);
        }
        break;
    case W::about:
        if (name == "cmbSTÄNG") {
            close(window);
        }
        break;
    }
}

Reply Program::typed(WindowKind window, std::string_view box, std::string text) {
    if (!model_.isOpen(window) || !has(window, box)) {
        return {};
    }
    return handle([&] {
        if (window == W::quiz && box == "txtSvar" && !isAnswerText(text)) {
            // The box keeps what it held: the face puts it back, and the pupil is told.
            control(window, box);
            openWindow(W::forbidden);
            return;
        }
        control(window, box).text = std::move(text); // typing runs no handler
    });
}

Reply Program::chose(WindowKind window, std::string_view option) {
    if (!model_.isOpen(window)) {
        return {};
    }
    return handle([&] {
        // The option buttons of one frame form one group: choosing one clears the
        // others of its frame and leaves the other frame alone.
        const auto choose = [&](const auto& group) {
            bool inGroup = false;
            for (const auto& [name, value] : group) {
                inGroup = inGroup || name == option;
            }
            if (inGroup) {
                for (const auto& [name, value] : group) {
                    control(window, name).checked = name == option;
                }
            }
        };
        choose(operationOptions);
        choose(levelOptions);
    });
}

KeyReply Program::keyInAnswerBox(const KeyChord& chord) {
    const KeyAction action = judgeChord(chord);
    if (!model_.isOpen(W::quiz)) {
        return {action, {}};
    }
    switch (action) {
    case KeyAction::Mark:
        return {action, handle([&] { markAnswer(); })};
    case KeyAction::Refuse:
        return {action, handle([&] { openWindow(W::forbidden); })};
    default:
        return {action, {}}; // the box does the rest, and tells what it holds
    }
}

Reply Program::pressed(WindowKind window, std::string_view name) {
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

Reply Program::cameBackTo(WindowKind window) {
    if (!model_.isOpen(window) || model_.active() == window) {
        return {};
    }
    return handle([&] { activate(window); });
}

void Program::focusMoved(WindowKind window, std::string_view name) {
    if (takesFocus(window, name)) {
        states_[window].focus = std::string(name); // the face has put it there already
    }
}

std::vector<std::string> Program::tabStops(WindowKind window) const {
    const std::string& focused = state(window).focus;
    const auto* focusedControl = controlOf(window, focused);
    std::vector<std::string> stops;
    std::vector<std::string_view> groups; // frames whose option already has its stop
    const auto& controls = formOf(window).controls;
    for (const FormControl& c : controls) {
        if (!takesFocus(window, c.name)) {
            continue;
        }
        if (c.kind == ControlKind::option) {
            if (std::find(groups.begin(), groups.end(), c.parent) != groups.end()) {
                continue;
            }
            // The group's stop: the focused option, or the chosen one, or the first.
            std::string_view stop = c.name;
            for (const FormControl& o : controls) {
                const Control* own = find(window, o.name);
                if (o.kind == ControlKind::option && o.parent == c.parent && own &&
                    own->checked.value_or(false)) {
                    stop = o.name;
                }
            }
            if (focusedControl && focusedControl->kind == ControlKind::option &&
                focusedControl->parent == c.parent) {
                stop = focused;
            }
            groups.push_back(c.parent);
            stops.emplace_back(stop);
        } else {
            stops.emplace_back(c.name);
        }
    }
    return stops;
}

Reply Program::tabbed(WindowKind window, bool backwards) {
    if (!model_.isOpen(window)) {
        return {};
    }
    return handle([&] {
        const std::vector<std::string> stops = tabStops(window);
        if (stops.empty()) {
            return;
        }
        const auto at = std::find(stops.begin(), stops.end(), state(window).focus);
        const std::size_t n = stops.size();
        std::size_t next = 0;
        if (at == stops.end()) {
            next = backwards ? n - 1 : 0;
        } else {
            const auto i = static_cast<std::size_t>(at - stops.begin());
            next = backwards ? (i + n - 1) % n : (i + 1) % n;
        }
        focus(window, stops[next]);
    });
}

Reply Program::closedByDesktop(WindowKind window) {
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
    const auto chosenOf = [&](const auto& group) {
        for (const auto& [name, value] : group) {
            const auto& controls = state(W::choice).controls;
            const auto it = controls.find(name);
            if (it != controls.end() && it->second.checked.value_or(false)) {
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
    showDrill();
    if (mark == Drill::Mark::Missing) {
        openWindow(W::missing);
        return;
    }
    if (!drill_->over()) {
        // The focus stays in the answer box: the mark and the next question are news.
        for (const Said& s : said(W::quiz)) {
            if (s.control == "txtSvar") {
                spoken_.push_back({W::quiz, Spoken::Kind::News, s.description});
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
    label("lblR", e.rightMark);
    label("lblF", e.wrongMark);
    label("lblFEL", e.expected);
    label("lblSVARAT", e.answered);
    label("lblRÄTT", e.correct);
    label("lblTAL1", e.first);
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
    // A window's outer frame carries what the window says as it opens: a reader speaks
    // a frame's name when the focus enters it, before the focused control.
    const auto heading = [&](std::string_view frame, std::string_view words) {
        return Said{std::string(frame), formName(window, frame) + ". " + std::string(words), {}};
    };
    switch (window) {
    case W::missing:
    case W::forbidden:
        return {heading("fraFEL", messageInWords(textOf(window, "lblFEL")))};
    case W::tip:
        return {heading("fraTIPS", messageInWords(textOf(window, "lblTIPS")))};
    case W::summary:
        // Heard before "Starta om", so that one key does not throw the result away
        // unheard.
        return {heading("fraSUMMA",
                        summaryInWords(textOf(window, "lblNAME"), textOf(window, "lblSVARAT"),
                                       textOf(window, "lblRÄTT"), textOf(window, "lblPROC")))};
    case W::grade: {
        std::string assessment;
        if (const auto band = gradeBand(record_.correctCount)) {
            assessment = messageInWords(textOf(window, "lblBETYG" + std::to_string(*band)));
        }
        return {heading("fraBETYG", gradeInWords(record_.operation.value_or(Operation::plus),
                                                 record_.level.value_or(Level::easy), assessment))};
    }
    case W::quiz:
        break;
    default:
        return {};
    }

    const QuizElements& e = drill_->elements();
    const Operation operation = record_.operation.value_or(Operation::plus);
    const std::string question = questionInWords(operation, e.first.text, e.second.text);
    std::optional<std::string> mark;
    if (e.rightMark.visible || e.wrongMark.visible) {
        mark = markInWords(e.rightMark.visible, e.expected.text);
    }
    const auto plain = [&](std::string_view control, std::string description = {}) {
        return Said{std::string(control), formName(window, control), std::move(description)};
    };
    std::vector<Said> said{
        // The question in reading order, heard as the window opens and whenever the
        // pupil comes back to it.
        heading("fraRÄKNA", question),
        {"lblTECKEN", std::string(signInWords(operation)), {}},
        plain("Frame2", mark.value_or("")),
    };
    if (!drill_->over()) {
        // The answer box keeps the focus: the mark and the next question are its news.
        said.push_back(plain("txtSvar", mark ? afterAnswerInWords(*mark, question) : ""));
        said.push_back(plain("cmbSUMMA"));
    } else {
        // The focus moves to the only way on, which says first how the drill ended.
        said.push_back(plain("txtSvar"));
        said.push_back({"cmbSUMMA",
                        afterAnswerInWords(mark.value_or(""), std::nullopt) + ". " +
                            formName(window, "cmbSUMMA"),
                        {}});
    }
    return said;
}

} // namespace talsmedja
