// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the teacher's window offers the other windows: a drill to show.
#pragma once

#include "core/teacher_drill.hpp"
#include "core/window_rules.hpp"

namespace talsmedja::windows::teacher {

// The window shows `drill` and its link, ready to share: it opens with it, or, open
// already, it changes to it and comes forward. The drill must have no problem.
void show(WindowContext& w, const TeacherDrill& drill);

} // namespace talsmedja::windows::teacher
