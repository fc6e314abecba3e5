// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz window (frmRÄKNA): the drill, one question at a time, each answer marked as it
// is given, and the way on to the summary once the drill is over.
#include "core/hand_in.hpp"
#include "core/speech.hpp"
#include "core/teacher_drill.hpp"
#include "core/window_rules.hpp"

#include <algorithm>

namespace talsmedja::windows::quiz {
namespace {

using namespace controls::quiz;

// The window shows the drill's elements.
void show(WindowContext& w) {
    const QuizElements& e = w.drill()->elements();
    const auto label = [&](ControlName<WindowKind::quiz> name, const Label& element) {
        Control& c = w.control(name);
        c.text = element.text;
        c.visible = element.visible;
    };
    w.control(txtSvar).text = e.answer;
    w.control(txtSvar).enabled = e.answerEnabled;
    w.control(cmbSUMMA).visible = e.summaryVisible;
    w.control(cmbOK).enabled = e.nextEnabled;
    if (w.teacherDrill()) {
        w.control(lblIGEN).visible = e.missedAgain;
    }
    w.control(lblR).visible = e.rightMark;
    w.control(lblF).visible = e.wrongMark;
    label(lblFEL, e.expected);
    w.control(lblSVARAT).text = e.answered;
    w.control(lblRÄTT).text = e.correct;
    w.control(lblTAL1).text = e.first;
    w.control(lblTECKEN).text = e.sign;
    w.control(lblTAL2).text = e.second;
    // (A question asks for a number only in a teacher's drill; the ordinary window is as
    // it always was.)
    if (w.teacherDrill()) {
        w.control(lblLIKA).text = e.result.visible ? "= " + e.result.text : std::string();
        w.control(lblLIKA).visible = e.result.visible;
    }
}

void load(WindowContext& w) {
    w.control(lblNAME).text = w.record().name;
    const auto& teacher = w.teacherDrill();
    const std::vector<Operation> operations =
        teacher ? teacher->operations
                : std::vector<Operation>{w.record().operation.value_or(Operation::plus)};
    // The tip says divisions are answered with two decimals: only where one may be.
    if (std::find(operations.begin(), operations.end(), Operation::dividedBy) != operations.end() &&
        !(teacher && everyAnswerWhole(*teacher))) {
        w.open(WindowKind::tip);
    }
    w.startDrill();
    w.setCameBack(0);
    w.handIn().reset(); // a drill begun is the one to hand in, once it is done
    show(w);
}

void mark(WindowContext& w) {
    auto& drill = w.drill();
    if (!drill || drill->over()) {
        return; // both triggers are disabled by now; a late one changes nothing
    }
    drill->elements().answer = std::string(w.text(txtSvar));
    const Drill::Mark mark = drill->markAnswer();
    w.setCameBack(drill->cameBack());
    show(w);
    if (mark == Drill::Mark::Missing) {
        w.open(WindowKind::missing);
        return;
    }
    if (!drill->over()) {
        // The focus stays in the answer box: the mark and the next question are news.
        for (const Said& s : w.said(WindowKind::quiz)) {
            if (s.control == txtSvar.name) {
                w.say(WindowKind::quiz, Channel::News, s.description);
            }
        }
        w.focus(txtSvar);
    } else {
        // The answer box and "Nästa" are disabled now; the keyboard goes where the only
        // way on is.
        w.focus(cmbSUMMA);
        // A teacher's drill is the pupil's to hand in, from the summary.
        if (w.teacherDrill()) {
            w.handIn() =
                handInOf(w.record().name, *w.teacherDrill(), drill->seed(), drill->answers());
            w.handedIn() = false;
        }
    }
}

std::vector<Said> says(const WindowContext& w) {
    const Drill& drill = *w.drill();
    const QuizElements& e = drill.elements();
    const Operation operation = drill.question().operation;
    // The questions answered wrong come back with the counters standing still: the
    // pupil hears so with the first of them, and whenever the window is heard anew.
    const std::string missedAgain =
        e.missedAgain ? std::string(w.text(lblIGEN)) + ". " : std::string();
    const std::string question = questionInWords(
        operation, e.first, e.second,
        e.result.visible ? std::optional<std::string_view>(e.result.text) : std::nullopt);
    std::optional<std::string> marked;
    if (e.rightMark || e.wrongMark) {
        marked = markInWords(e.rightMark, e.expected.text);
    }
    std::vector<Said> said{
        // The question in reading order, heard as the window opens and whenever the
        // pupil comes back to it.
        heading(w, fraRÄKNA, missedAgain + question),
        {std::string(lblTECKEN.name), std::string(signInWords(operation)), {}},
        plain(w, Frame2, marked.value_or("")),
    };
    if (!drill.over()) {
        // The answer box keeps the focus: the mark and the next question are its news,
        // and what it tells when the focus comes back to it.
        const std::string next = (drill.firstToComeBack() ? missedAgain : std::string()) + question;
        said.push_back(plain(w, txtSvar, marked ? afterAnswerInWords(*marked, next) : ""));
        said.push_back(plain(w, cmbSUMMA));
    } else {
        // The focus moves to the only way on, which says first how the drill ended.
        said.push_back(plain(w, txtSvar));
        said.push_back(
            {std::string(cmbSUMMA.name),
             afterAnswerInWords(marked.value_or(""), std::nullopt) + ". " + w.formName(cmbSUMMA),
             {}});
    }
    return said;
}

constexpr Click clicks[] = {
    on(cmbOK, mark),
    on(cmbSUMMA,
       [](WindowContext& w) {
           w.close(WindowKind::quiz);
           w.open(WindowKind::summary);
       }),
};

} // namespace

const WindowRules& rules() {
    static const WindowRules rules{
        .load = load,
        .clicks = clicks,
        .says = says,
        .answered = mark,
        // The drill dies with its window; the counts live on in the record.
        .unload = [](WindowContext& w) { w.drill().reset(); },
        // A teacher's drill finished is a result to hand in: closed before the summary, it
        // asks first.
        .mayClose =
            [](WindowContext& w) {
                if (w.losesResult()) {
                    w.leaving() = Leaving{WindowKind::quiz, false};
                    w.open(WindowKind::notHandedIn);
                    return false;
                }
                return true;
            },
    };
    return rules;
}

} // namespace talsmedja::windows::quiz
