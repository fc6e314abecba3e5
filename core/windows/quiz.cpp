// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz window (frmRÄKNA): the drill, one question at a time, each answer marked as it
// is given, and the way on to the summary once the drill is over.
#include "core/drill.hpp"
#include "core/hand_in.hpp"
#include "core/number_text.hpp"
#include "core/speech.hpp"
#include "core/teacher_drill.hpp"
#include "core/window_rules.hpp"
#include "core/windows/hand_in.hpp"
#include "core/windows/not_handed_in.hpp"

#include <algorithm>
#include <optional>

namespace talsmedja::windows::quiz {
namespace {

using namespace controls::quiz;

// The drill, while the window is open.
struct Quiz {
    std::optional<Drill> drill;
};

// The result of a question that misses a number, as it shows after "=": none for a
// question asked for its answer.
std::optional<std::string> resultShown(const WindowContext& w, const Drill& drill) {
    const Drill::Question& q = drill.question();
    if (!w.teacherDrill() || q.missing == Drill::Missing::answer) {
        return std::nullopt;
    }
    return singleToText(expectedAnswer(q.operation, q.first, q.second).value, w.separator());
}

// What the window shows of its drill: the question (the number it misses as "?", and its
// result after it: 7 + ? = 12), the counters, how the last answer was marked, and the way on
// once it is over.
void show(WindowContext& w) {
    const Drill& drill = *w.own<Quiz>().drill;
    const Drill::Question& q = drill.question();
    const std::string& separator = w.separator();
    const auto shown = [&](float value, Drill::Missing asked) {
        return q.missing == asked ? std::string("?") : singleToText(value, separator);
    };
    const bool over = drill.over();
    w.control(txtSvar).enabled = !over;
    w.control(cmbSUMMA).visible = over;
    w.control(cmbOK).enabled = !over;
    if (w.teacherDrill()) {
        w.control(lblIGEN).visible = drill.comingBack();
    }
    const std::optional<bool> right = drill.lastRight();
    w.control(lblR).visible = right == true;
    w.control(lblF).visible = right == false;
    // The expected answer after a wrong one (its text stays, hidden, until the next).
    w.control(lblFEL).visible = right == false;
    if (right == false) {
        w.control(lblFEL).text = singleToText(drill.expectedValue(), separator);
    }
    w.control(lblSVARAT).text = doubleToText(drill.answered(), separator);
    w.control(lblRÄTT).text = doubleToText(drill.correct(), separator);
    w.control(lblTAL1).text = shown(q.first, Drill::Missing::first);
    w.control(lblTECKEN).text = std::string(signOf(q.operation));
    w.control(lblTAL2).text = shown(q.second, Drill::Missing::second);
    // (A question asks for a number only in a teacher's drill; the ordinary window is as
    // it always was.)
    if (w.teacherDrill()) {
        const auto result = resultShown(w, drill);
        w.control(lblLIKA).text = result ? "= " + *result : std::string();
        w.control(lblLIKA).visible = result.has_value();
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
    w.own<Quiz>().drill.emplace(w.record(), w.random(), teacher ? &*teacher : nullptr, &w.clock());
    w.control(txtSvar).text = ""; // the first question, as every next one, in an empty box
    w.record().cameBack = 0;
    handIn::drop(w); // a drill begun is the one to hand in, once it is done
    show(w);
}

void mark(WindowContext& w) {
    auto& drill = w.own<Quiz>().drill;
    if (!drill || drill->over()) {
        return; // both triggers are disabled by now; a late one changes nothing
    }
    const Drill::Mark mark = drill->markAnswer(w.text(txtSvar));
    w.record().cameBack = drill->cameBack();
    show(w);
    if (mark == Drill::Mark::Missing) {
        w.open(WindowKind::missing);
        return;
    }
    // The next question is asked in an empty box; the last answer stays in the box, which
    // is disabled now.
    if (!drill->over()) {
        w.control(txtSvar).text = "";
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
            handIn::keep(
                w, handInOf(w.record().name, *w.teacherDrill(), drill->seed(), drill->answers()));
        }
    }
}

std::vector<Said> says(const WindowContext& w) {
    const Drill& drill = *w.own<Quiz>().drill;
    const Operation operation = drill.question().operation;
    // The questions answered wrong come back with the counters standing still: the
    // pupil hears so with the first of them, and whenever the window is heard anew.
    const std::string missedAgain =
        drill.comingBack() ? std::string(w.text(lblIGEN)) + ". " : std::string();
    // The question as it shows.
    const auto result = resultShown(w, drill);
    const std::string question =
        questionInWords(operation, w.text(lblTAL1), w.text(lblTAL2),
                        result ? std::optional<std::string_view>(*result) : std::nullopt);
    std::optional<std::string> marked;
    if (const auto right = drill.lastRight()) {
        marked = markInWords(*right, w.text(lblFEL));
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
        .unload = [](WindowContext& w) { w.own<Quiz>().drill.reset(); },
        // A teacher's drill finished is a result to hand in: closed before the summary, it
        // asks first.
        .mayClose =
            [](WindowContext& w) {
                return !notHandedIn::askFirst(w, {WindowKind::quiz, false});
            },
    };
    return rules;
}

} // namespace talsmedja::windows::quiz
