// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The choice window (frmALTERNATIV): the pupil chooses an operation and a level; with a
// teacher's drill, the window shows that drill in their place.
#include "core/drill_words.hpp"
#include "core/utf8.hpp"
#include "core/window_rules.hpp"

#include <array>
#include <utility>

namespace talsmedja::windows::choice {
namespace {

using namespace controls::choice;
using Name = ControlName<WindowKind::choice>;

// The option buttons, and what each stands for.
constexpr std::array<std::pair<Name, Operation>, 4> operations{{
    {Option1, Operation::plus},
    {Option2, Operation::minus},
    {Option3, Operation::times},
    {Option4, Operation::dividedBy},
}};
constexpr std::array<std::pair<Name, Level>, 3> levels{{
    {Option5, Level::easy},
    {Option6, Level::medium},
    {Option7, Level::hard},
}};

void load(WindowContext& w) {
    w.control(lblNAME).text = w.record().name;
    if (const auto& teacher = w.teacherDrill()) {
        // The teacher has chosen: the window shows what, in place of the choice.
        w.control(fraSÄTT).visible = false;
        w.control(fraNIVÅ).visible = false;
        Control& drill = w.control(lblÖVNING);
        drill.visible = true;
        drill.text = (teacher->title.empty() ? "" : isolated(teacher->title) + "\n\n") +
                     practisedInWords(*teacher) + ".";
    }
}

void confirm(WindowContext& w) {
    Record& record = w.record();
    if (const auto& teacher = w.teacherDrill()) {
        record.operation = teacher->operations.front();
        record.level = teacher->level;
        w.close(WindowKind::choice);
        w.open(WindowKind::quiz);
        return;
    }
    const auto operation = w.chosenOf(operations);
    if (!operation) {
        w.open(WindowKind::missing);
        return;
    }
    // Stored before the level is checked: a missing level still leaves it stored.
    record.operation = operation;
    const auto level = w.chosenOf(levels);
    if (!level) {
        w.open(WindowKind::missing);
        return;
    }
    record.level = level;
    w.close(WindowKind::choice);
    w.open(WindowKind::quiz);
}

// The teacher's drill, where there is one, is told as the window opens; the label that
// shows it tells it too, to a reader that comes to it.
std::vector<Said> says(const WindowContext& w) {
    const auto& teacher = w.teacherDrill();
    if (!teacher) {
        return {};
    }
    const std::string practised = practisedInWords(*teacher);
    return {{std::string(fraALTERNATIV.name), drillNameInWords(*teacher) + ". " + practised, {}},
            plain(w, lblÖVNING, (teacher->title.empty() ? "" : teacher->title + ". ") + practised)};
}

constexpr Click clicks[] = {on(cmbOK, confirm)};

} // namespace

const WindowRules& rules() {
    static const WindowRules rules{.load = load, .clicks = clicks, .says = says};
    return rules;
}

} // namespace talsmedja::windows::choice
