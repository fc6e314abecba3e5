// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/program.hpp"

#include "core/number_text.hpp"
#include "core/score.hpp"
#include "core/speech.hpp"

#include <array>
#include <utility>

namespace talsmedja {
namespace {

using W = WindowKind;

// The option buttons of the choice window, in the order they are tested.
constexpr std::array<std::pair<std::string_view, Operation>, 4> operationOptions{{
    {"Option1", Operation::plus},
    {"Option2", Operation::minus},
    {"Option3", Operation::gånger},
    {"Option4", Operation::delat},
}};
constexpr std::array<std::pair<std::string_view, Level>, 3> levelOptions{{
    {"Option5", Level::lätt},
    {"Option6", Level::medel},
    {"Option7", Level::svår},
}};

const std::string noText;

} // namespace

// Every change happens inside an event handler; when the outermost one returns, the
// window model says whether the program ends or which window becomes active again.
struct Program::Handler {
    explicit Handler(Program& program) : program(program) { program.model_.enterHandler(); }
    ~Handler() {
        const WindowModel::AfterHandler after = program.model_.leaveHandler();
        if (after.reactivate) {
            // The window beneath the one that closed; its activate handler is a
            // handler too, so the same checks follow it.
            Handler again(program);
            program.activate(*after.reactivate);
        }
    }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

    Program& program;
};

Program::Program(RandomSource& random, std::string separator)
    : random_(random), separator_(std::move(separator)) {}

void Program::start() {
    open(W::frmLOGIN);
}

const WindowState& Program::state(WindowKind window) const {
    static const WindowState closed;
    const auto it = states_.find(window);
    return it == states_.end() ? closed : it->second;
}

Control& Program::control(WindowKind window, std::string_view name) {
    auto& controls = states_[window].controls;
    const auto it = controls.find(name);
    return it != controls.end() ? it->second : controls[std::string(name)];
}

const std::string& Program::textOf(WindowKind window, std::string_view name) const {
    const auto& controls = state(window).controls;
    const auto it = controls.find(name);
    return it != controls.end() && it->second.text ? *it->second.text : noText;
}

void Program::focus(WindowKind window, std::string control) {
    WindowState& s = states_[window];
    s.focus = std::move(control);
    ++s.focusMoves;
}

void Program::open(WindowKind window) {
    Handler handler(*this);
    if (model_.isOpen(window)) {
        activate(window); // already open: it only comes to the front
        return;
    }
    states_[window] = WindowState{};
    model_.add(window);
    load(window);
    if (!model_.isOpen(window)) {
        return; // its load handler closed it again
    }
    focus(window, {}); // the first control in the tab order, unless activation moves it
    activate(window);
}

void Program::close(WindowKind window) {
    Handler handler(*this);
    if (!model_.isOpen(window)) {
        return;
    }
    model_.remove(window);
    states_.erase(window);
    if (window == W::frmRÄKNA) {
        drill_.reset(); // the drill dies with its window; the counts live on in the record
    }
}

void Program::activate(WindowKind window) {
    model_.activate(window);
    ++activations_;
    // The activate handlers put the focus into the text box, while the box takes it.
    if (window == W::frmLOGIN) {
        focus(window, "txtNAME");
    } else if (window == W::frmRÄKNA && drill_ && drill_->elements().txtSvarEnabled) {
        focus(window, "txtSvar");
    }
}

void Program::load(WindowKind window) {
    switch (window) {
    case W::frmALTERNATIV:
        control(window, "lblNAME").text = record_.namn;
        break;
    case W::frmRÄKNA:
        control(window, "lblNAME").text = record_.namn;
        if (record_.räknesätt) {
            control(window, "lblTECKEN").text = std::string(signOf(*record_.räknesätt));
        }
        if (record_.räknesätt == Operation::delat) {
            open(W::frmTIPS);
        }
        drill_.emplace(record_, random_, separator_);
        showDrill();
        break;
    case W::frmSUMMA: {
        control(window, "lblNAME").text = record_.namn;
        control(window, "lblSVARAT").text = doubleToText(record_.antalSvarat, separator_);
        control(window, "lblRÄTT").text = doubleToText(record_.antalRätt, separator_);
        if (const auto percentage =
                percentageText(record_.antalRätt, record_.antalSvarat, separator_)) {
            control(window, "lblPROC").text = *percentage;
        }
        // The grade is the pupil's to see as soon as the drill is summed up.
        control(window, "cmbBETYG").visible = true;
        break;
    }
    case W::frmBETYG:
        if (record_.räknesätt) {
            control(window, "lblSÄTT").text = std::string(signOf(*record_.räknesätt));
        }
        if (record_.nivå) {
            control(window, "lblNIVÅ").text = std::string(displayNameOf(*record_.nivå));
        }
        if (const auto band = gradeBand(record_.antalRätt)) {
            control(window, "lblBETYG" + std::to_string(*band)).visible = true;
        }
        break;
    default:
        break;
    }
}

void Program::clicked(WindowKind window, std::string_view name) {
    if (!model_.isOpen(window)) {
        return;
    }
    Handler handler(*this);
    switch (window) {
    case W::frmLOGIN:
        if (name == "cmbLOGIN") {
            logIn();
        } else if (name == "cmbINFO") {
            open(W::frmINFO);
        } else if (name == "cmbSTÄNG") {
            close(window);
        }
        break;
    case W::frmALTERNATIV:
        if (name == "cmbOK") {
            next();
        }
        break;
    case W::frmRÄKNA:
        if (name == "cmbOK") {
            Rätta();
        } else if (name == "cmbSUMMA") {
            close(window);
            open(W::frmSUMMA);
        }
        break;
    case W::frmSUMMA:
        if (name == "cmbBACK") {
            close(window);
            open(W::frmLOGIN);
        } else if (name == "cmbSTÄNG") {
            close(window);
        } else if (name == "cmbBETYG") {
            open(W::frmBETYG);
        }
        break;
    case W::frmBETYG:
    case W::frmTIPS:
        if (name == "Command1") {
            close(window);
        }
        break;
    case W::frmFEL:
    case W::frmFEL2:
        if (name == "cmbBACK") {
            close(window);
        }
        break;
    case W::frmINFO:
        if (name == "cmbSTÄNG") {
            close(window);
        }
        break;
    }
}

void Program::typed(WindowKind window, std::string_view box, std::string text) {
    if (model_.isOpen(window)) {
        control(window, box).text = std::move(text); // typing runs no handler
    }
}

void Program::chose(WindowKind window, std::string_view option) {
    if (!model_.isOpen(window)) {
        return;
    }
    // The option buttons of one frame form one group: choosing one clears the others
    // of its frame and leaves the other frame alone.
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
}

void Program::enterInAnswerBox() {
    if (model_.isOpen(W::frmRÄKNA)) {
        Handler handler(*this);
        Rätta();
    }
}

void Program::refusedInAnswerBox() {
    if (model_.isOpen(W::frmRÄKNA)) {
        open(W::frmFEL2);
    }
}

void Program::closedByDesktop(WindowKind window) {
    close(window); // no window has a handler for being closed
}

void Program::cameBackTo(WindowKind window) {
    if (model_.isOpen(window) && model_.active() != window) {
        Handler handler(*this);
        activate(window);
    }
}

void Program::logIn() {
    const std::string& name = textOf(W::frmLOGIN, "txtNAME");
    if (name.empty()) {
        open(W::frmFEL);
        return;
    }
    record_.namn = name; // exactly as typed, spaces included
    close(W::frmLOGIN);
    open(W::frmALTERNATIV);
}

void Program::next() {
    const auto chosenOf = [&](const auto& group) {
        for (const auto& [name, value] : group) {
            const auto& controls = state(W::frmALTERNATIV).controls;
            const auto it = controls.find(name);
            if (it != controls.end() && it->second.checked.value_or(false)) {
                return std::optional(value);
            }
        }
        return std::optional<decltype(group[0].second)>();
    };
    const auto operation = chosenOf(operationOptions);
    if (!operation) {
        open(W::frmFEL);
        return;
    }
    // Stored before the level is checked: a missing level still leaves it stored.
    record_.räknesätt = operation;
    const auto level = chosenOf(levelOptions);
    if (!level) {
        open(W::frmFEL);
        return;
    }
    record_.nivå = level;
    close(W::frmALTERNATIV);
    open(W::frmRÄKNA);
}

void Program::Rätta() {
    if (!drill_ || drill_->over()) {
        return; // both triggers are disabled by now; a late one changes nothing
    }
    drill_->elements().txtSvar = textOf(W::frmRÄKNA, "txtSvar");
    const Drill::Mark mark = drill_->Rätta();
    showDrill();
    if (mark == Drill::Mark::Missing) {
        open(W::frmFEL);
        return;
    }
    if (!drill_->over()) {
        // The focus stays in the answer box: the mark and the next question are news.
        for (const Said& s : said(W::frmRÄKNA)) {
            if (s.control == "txtSvar") {
                announcements_.emplace_back(W::frmRÄKNA, s.description);
            }
        }
        focus(W::frmRÄKNA, "txtSvar");
    } else {
        // The answer box and "Nästa" are disabled now; the keyboard goes where the
        // only way on is.
        focus(W::frmRÄKNA, "cmbSUMMA");
    }
}

void Program::showDrill() {
    const QuizElements& e = drill_->elements();
    const auto label = [&](std::string_view name, const Label& element) {
        Control& c = control(W::frmRÄKNA, name);
        c.text = element.text;
        c.visible = element.visible;
    };
    control(W::frmRÄKNA, "txtSvar").text = e.txtSvar;
    control(W::frmRÄKNA, "txtSvar").enabled = e.txtSvarEnabled;
    control(W::frmRÄKNA, "cmbSUMMA").visible = e.cmbSUMMAVisible;
    control(W::frmRÄKNA, "cmbOK").enabled = e.cmbOKEnabled;
    label("lblR", e.lblR);
    label("lblF", e.lblF);
    label("lblFEL", e.lblFEL);
    label("lblSVARAT", e.lblSVARAT);
    label("lblRÄTT", e.lblRÄTT);
    label("lblTAL1", e.lblTAL1);
    label("lblTAL2", e.lblTAL2);
}

std::vector<std::pair<WindowKind, std::string>> Program::takeAnnouncements() {
    return std::exchange(announcements_, {});
}

std::vector<Said> Program::said(WindowKind window) const {
    if (!model_.isOpen(window)) {
        return {};
    }
    // A window's outer frame carries what the window says as it opens: a reader speaks
    // a frame's name when the focus enters it, before the focused control.
    const auto heading = [](std::string frame, std::string words, std::string label = {}) {
        return Said{std::move(frame), {}, ": " + std::move(words), std::move(label), {}, {}};
    };
    switch (window) {
    case W::frmFEL:
    case W::frmFEL2:
        return {heading("fraFEL", {}, "lblFEL")};
    case W::frmTIPS:
        return {heading("fraTIPS", {}, "lblTIPS")};
    case W::frmSUMMA:
        // Heard before "Starta om", so that one key does not throw the result away
        // unheard.
        return {heading("fraSUMMA",
                        summaryInWords(textOf(window, "lblNAME"), textOf(window, "lblSVARAT"),
                                       textOf(window, "lblRÄTT"), textOf(window, "lblPROC")))};
    case W::frmBETYG: {
        std::string label;
        if (const auto band = gradeBand(record_.antalRätt)) {
            label = "lblBETYG" + std::to_string(*band);
        }
        std::string words = gradeInWords(record_.räknesätt.value_or(Operation::plus),
                                         record_.nivå.value_or(Level::lätt), "");
        return {heading("fraBETYG", words, label)};
    }
    case W::frmRÄKNA:
        break;
    default:
        return {};
    }

    const QuizElements& e = drill_->elements();
    const Operation operation = record_.räknesätt.value_or(Operation::plus);
    const std::string question = questionInWords(operation, e.lblTAL1.text, e.lblTAL2.text);
    std::optional<std::string> mark;
    if (e.lblR.visible || e.lblF.visible) {
        mark = markInWords(e.lblR.visible, e.lblFEL.text);
    }
    std::vector<Said> said{
        // The question in reading order, heard as the window opens and whenever the
        // pupil comes back to it.
        heading("fraRÄKNA", question),
        {"lblTECKEN", {}, {}, {}, std::string(signInWords(operation)), {}},
        {"Frame2", {}, {}, {}, std::nullopt, mark.value_or("")},
    };
    if (!drill_->over()) {
        // The answer box keeps the focus: the mark and the next question are its news.
        said.push_back(
            {"txtSvar", {}, {}, {}, std::nullopt, mark ? afterAnswerInWords(*mark, question) : ""});
        said.push_back({"cmbSUMMA", {}, {}, {}, std::nullopt, {}});
    } else {
        // The focus moves to the only way on, which says first how the drill ended.
        said.push_back({"txtSvar", {}, {}, {}, std::nullopt, {}});
        said.push_back({"cmbSUMMA",
                        afterAnswerInWords(mark.value_or(""), std::nullopt) + ". ",
                        {},
                        {},
                        std::nullopt,
                        {}});
    }
    return said;
}

} // namespace talsmedja
