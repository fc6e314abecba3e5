// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's window as a teacher's drill: which of its checks, options and boxes stand
// for what in the drill, both ways.
#pragma once

#include "core/teacher_drill.hpp"

#include <string>
#include <variant>

namespace talsmedja {

class WindowContext;

// The window shows `drill`'s settings, for the teacher to change.
void showInTeacherForm(WindowContext& w, const TeacherDrill& drill);

// Only what the chosen kind of numbers uses can be changed.
void enableWhatTheNumbersUse(WindowContext& w);

// What is wrong with what the window says: in Swedish, and the control it is about (the
// box to put right, or the first of the choices).
struct FormProblem {
    std::string message;
    std::string_view control;
};

// The drill the window says, or what is wrong with it.
std::variant<TeacherDrill, FormProblem> teacherFormDrill(const WindowContext& w);

// The window shows `drill`'s link and its QR code, ready to copy, and says so. The drill
// must have no problem.
void showLink(WindowContext& w, const TeacherDrill& drill);

} // namespace talsmedja
