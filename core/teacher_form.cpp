// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/teacher_form.hpp"

#include "core/drill_link.hpp"
#include "core/drill_words.hpp"
#include "core/window_rules.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace talsmedja {
namespace {

using namespace controls::teacher;
using Name = ControlName<WindowKind::teacher>;

constexpr std::array<std::pair<Name, Operation>, 4> operationChecks{{
    {chkPLUS, Operation::plus},
    {chkMINUS, Operation::minus},
    {chkGÅNGER, Operation::times},
    {chkDELAT, Operation::dividedBy},
}};
constexpr std::array<std::pair<Name, TeacherDrill::Numbers>, 5> numbersOptions{{
    {optNIVÅ, TeacherDrill::Numbers::level},
    {optOMRÅDE, TeacherDrill::Numbers::ranges},
    {optTABELL, TeacherDrill::Numbers::tables},
    {optGIVNA, TeacherDrill::Numbers::given},
    {optDUBBELT, TeacherDrill::Numbers::doubles},
}};
constexpr std::array<std::pair<Name, TeacherDrill::Form>, 3> formOptions{{
    {optSVAR, TeacherDrill::Form::answer},
    {optSAKNAS, TeacherDrill::Form::missing},
    {optBLANDAT, TeacherDrill::Form::mix},
}};
constexpr std::array<std::pair<Name, Level>, 3> levelOptions{{
    {optLÄTT, Level::easy},
    {optMEDEL, Level::medium},
    {optSVÅR, Level::hard},
}};
// The from-to boxes: first number's from and to, then the second's.
constexpr std::array<Name, 4> rangeBoxes{txtFRÅN1, txtTILL1, txtFRÅN2, txtTILL2};

} // namespace

void showInTeacherForm(WindowContext& w, const TeacherDrill& drill) {
    for (const auto& [check, operation] : operationChecks) {
        w.control(check).checked = std::find(drill.operations.begin(), drill.operations.end(),
                                             operation) != drill.operations.end();
    }
    for (const auto& [option, numbers] : numbersOptions) {
        w.control(option).checked = numbers == drill.numbers;
    }
    for (const auto& [option, level] : levelOptions) {
        w.control(option).checked = level == drill.level;
    }
    for (const auto& [option, form] : formOptions) {
        w.control(option).checked = form == drill.form;
    }
    const int ends[] = {drill.first.from, drill.first.to, drill.second.from, drill.second.to};
    for (std::size_t i = 0; i < rangeBoxes.size(); ++i) {
        w.control(rangeBoxes[i]).text = std::to_string(ends[i]);
    }
    w.control(txtANTAL).text = std::to_string(drill.questions);
    if (drill.numbers == TeacherDrill::Numbers::tables) {
        std::string tables;
        for (const int t : drill.tables) {
            tables += (tables.empty() ? "" : ", ") + std::to_string(t);
        }
        w.control(txtTABELLER).text = tables;
    }
    w.control(txtGIVNA).text = factsText(drill.facts);
    w.control(chkIGEN).checked = drill.repeatMissed;
    w.control(chkNOLL).checked = drill.belowZero;
    w.control(txtRUBRIK).text = drill.title;
}

void enableWhatTheNumbersUse(WindowContext& w) {
    for (const auto& [option, level] : levelOptions) {
        w.control(option).enabled = w.checked(optNIVÅ);
    }
    for (const Name box : rangeBoxes) {
        w.control(box).enabled = w.checked(optOMRÅDE);
    }
    w.control(txtTABELLER).enabled = w.checked(optTABELL);
    w.control(txtGIVNA).enabled = w.checked(optGIVNA);
    // Given facts carry their own operations.
    for (const auto& [check, operation] : operationChecks) {
        w.control(check).enabled = !w.checked(optGIVNA);
    }
    // Only a difference can go below zero.
    w.control(chkNOLL).enabled = w.checked(chkMINUS) || w.checked(optGIVNA);
}

namespace {

// The control a drill's problem is about.
std::string_view controlFor(DrillPart part) {
    switch (part) {
    case DrillPart::operations:
        return chkPLUS.name;
    case DrillPart::ranges:
        return txtFRÅN1.name;
    case DrillPart::tables:
        return txtTABELLER.name;
    case DrillPart::facts:
        return txtGIVNA.name;
    case DrillPart::form:
        return optSVAR.name;
    case DrillPart::questions:
        return txtANTAL.name;
    case DrillPart::title:
        break;
    }
    return txtRUBRIK.name;
}

} // namespace

std::variant<TeacherDrill, FormProblem> teacherFormDrill(const WindowContext& w) {
    TeacherDrill drill;
    drill.operations.clear();
    for (const auto& [check, operation] : operationChecks) {
        if (w.checked(check)) {
            drill.operations.push_back(operation);
        }
    }
    drill.numbers = w.chosenOf(numbersOptions).value_or(drill.numbers);
    drill.level = w.chosenOf(levelOptions).value_or(drill.level);
    drill.form = w.chosenOf(formOptions).value_or(drill.form);
    if (drill.numbers == TeacherDrill::Numbers::ranges) {
        int* ends[] = {&drill.first.from, &drill.first.to, &drill.second.from, &drill.second.to};
        for (std::size_t i = 0; i < rangeBoxes.size(); ++i) {
            const auto value = readWhole(w.text(rangeBoxes[i]));
            if (!value) {
                return FormProblem{"Skriv heltal från 0 till 999 i rutorna för från–till.",
                                   rangeBoxes[i].name};
            }
            *ends[i] = *value;
        }
    }
    if (drill.numbers == TeacherDrill::Numbers::tables) {
        drill.tables = readTables(w.text(txtTABELLER)).value_or(std::vector<int>{});
    }
    if (drill.numbers == TeacherDrill::Numbers::given) {
        const auto facts = readFacts(w.text(txtGIVNA));
        if (!facts) {
            // The entry that cannot be read, as the teacher typed it.
            const std::string unread = unreadFact(w.text(txtGIVNA));
            return FormProblem{unread.empty()
                                   ? std::string("Skriv de givna talen som 7*8, 12-5, med "
                                                 "kommatecken emellan.")
                                   : "Det givna talet \u201d" + unread +
                                         "\u201d går inte att läsa. Skriv de givna talen som "
                                         "7*8, 12-5, med kommatecken emellan.",
                               txtGIVNA.name};
        }
        drill.facts = *facts;
        drill.operations = operationsOf(drill.facts);
    }
    drill.questions = readWhole(w.text(txtANTAL)).value_or(0);
    drill.repeatMissed = w.checked(chkIGEN);
    drill.belowZero = w.checked(chkNOLL) && subtracts(drill);
    drill.title = std::string(w.text(txtRUBRIK));
    if (auto problem = problemOf(drill)) {
        return FormProblem{std::move(problem->message), controlFor(problem->part)};
    }
    return drill;
}

void showLink(WindowContext& w, const TeacherDrill& drill) {
    const std::string link = drillLink(drill, w.text(txtSIDA));
    w.control(txtLÄNK).text = link;
    w.control(imgQR).text = link;
    w.control(imgQR).visible = true;
    w.control(cmbKOPIERA).enabled = true;
    w.control(lblKOPIERAD).text = "";
    w.say(WindowKind::teacher, Channel::News, "Länken är klar. " + practisedInWords(drill) + ".");
}

} // namespace talsmedja
