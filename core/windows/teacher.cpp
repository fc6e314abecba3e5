// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's window (frmLÄRARE): a teacher sets a drill for the class and gets its
// link and QR code.
#include "core/windows/teacher.hpp"

#include "core/drill_link.hpp"
#include "core/drill_words.hpp"
#include "core/sheet.hpp"
#include "core/teacher_form.hpp"
#include "core/windows/missing.hpp"

#include <optional>
#include <utility>

namespace talsmedja::windows::teacher {
namespace {

using namespace controls::teacher;

// A drill made for the window to open with (the next from the class's misses).
struct ShowsNext {
    std::optional<TeacherDrill> drill;
};

// A link made before a change no longer says what the window does, so it goes.
void forgetLink(WindowContext& w) {
    w.control(txtLÄNK).text = "";
    w.control(imgQR).text = "";
    w.control(imgQR).visible = false;
    w.control(cmbKOPIERA).enabled = false;
    w.control(lblKOPIERAD).text = "";
}

void changed(WindowContext& w) {
    enableWhatTheNumbersUse(w);
    if (w.changedBox() != txtBLAD.name) { // (which sheet to print is no part of the link)
        forgetLink(w);
    }
    // A control disabled under the focus hands it on, as a toolkit would.
    if (const std::string& now = w.focusIn(WindowKind::teacher);
        !now.empty() && !w.takesFocus(WindowKind::teacher, now)) {
        w.tab(WindowKind::teacher);
    }
}

// The window opens with the ordinary drill's settings, for the teacher to change; or with
// a drill made for it (the next from the class's misses), and that drill's link.
void load(WindowContext& w) {
    const auto next = std::exchange(w.own<ShowsNext>().drill, std::nullopt);
    showInTeacherForm(w, next.value_or(TeacherDrill{}));
    w.control(txtSIDA).text = w.page();
    // A sheet's draw, to print its questions and key by, and to print again by.
    w.control(txtBLAD).text = std::to_string(w.drawn(1000, drawMost));
    changed(w);
    if (next) {
        showLink(w, *next);
    }
}

// What is wrong with what the window says, told in a notice that leaves the box it is
// about in sight, or none.
bool toldProblem(WindowContext& w, const std::variant<TeacherDrill, FormProblem>& drill,
                 bool printing) {
    std::optional<FormProblem> problem;
    if (const auto* drillProblem = std::get_if<FormProblem>(&drill)) {
        problem = *drillProblem;
    } else if (auto page = problemWithPage(w.text(txtSIDA))) {
        problem = FormProblem{std::move(*page), txtSIDA.name};
    } else if (printing && !readDraw(w.text(txtBLAD))) {
        problem =
            FormProblem{"Skriv bladets nummer som ett heltal från 1 till 9999.", txtBLAD.name};
    }
    if (!problem) {
        return false;
    }
    missing::tell(w, std::move(problem->message), WindowKind::teacher, problem->control);
    return true;
}

// The link and its QR code, or the notice of what is wrong with the drill.
void makeLink(WindowContext& w) {
    const auto drill = teacherFormDrill(w);
    if (!toldProblem(w, drill, false)) {
        showLink(w, std::get<TeacherDrill>(drill));
    }
}

// The drill on paper: its questions in the draw the window names, and their key.
void printSheet(WindowContext& w) {
    const auto drill = teacherFormDrill(w);
    if (toldProblem(w, drill, true)) {
        return;
    }
    const auto draw = readDraw(w.text(txtBLAD));
    const TeacherDrill& made = std::get<TeacherDrill>(drill);
    w.printSheet(WindowKind::teacher,
                 sheetOf(made, *draw, drillLink(made, w.text(txtSIDA)), w.separator()));
    w.say(WindowKind::teacher, Channel::News,
          "Blad " + std::to_string(*draw) + " skrivs ut, med facit på sidan efter.");
}

void copyLink(WindowContext& w) {
    const std::string link(w.text(txtLÄNK));
    if (link.empty()) {
        return;
    }
    w.copy(txtLÄNK, link);
    // Shown as well as said: a teacher who hears nothing sees it.
    w.control(lblKOPIERAD).text = "Länken är kopierad.";
    w.say(WindowKind::teacher, Channel::News, "Länken är kopierad.");
}

constexpr Click clicks[] = {
    on(cmbSKAPA, makeLink),
    on(cmbKOPIERA, copyLink),
    on(cmbRESULTAT, [](WindowContext& w) { w.open(WindowKind::classResults); }),
    on(cmbSKRIV, printSheet),
    on(cmbSTÄNG, [](WindowContext& w) { w.close(WindowKind::teacher); }),
};

} // namespace

void show(WindowContext& w, const TeacherDrill& drill) {
    if (w.isOpen(WindowKind::teacher)) {
        showInTeacherForm(w, drill);
        enableWhatTheNumbersUse(w);
        showLink(w, drill);
    } else {
        w.own<ShowsNext>().drill = drill;
    }
    w.open(WindowKind::teacher); // or, already open, it comes forward
}

const WindowRules& rules() {
    static const WindowRules rules{.load = load, .clicks = clicks, .changed = changed};
    return rules;
}

} // namespace talsmedja::windows::teacher
