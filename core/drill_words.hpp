// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher's drill in words, as the pupil's windows show and say it.
#pragma once

#include "core/drill_link.hpp"
#include "core/teacher_drill.hpp"

#include <string>
#include <string_view>

namespace talsmedja {

// What the drill practises, in words: "Multiplikation, tabellerna 2, 5 och 10, 20 tal,
// missade tal kommer tillbaka".
std::string practisedInWords(const TeacherDrill& drill);

// What the grade window shows where the ordinary drill's level stands: the level's name,
// "Tabell" or "Tabeller", or "Från–till", as the teacher's window calls them.
std::string_view numbersInWords(const TeacherDrill& drill);

// The drill as the pupil's windows say it: "Lärarens övning", with the teacher's title
// after a colon, so that the title is heard as the teacher's words, framed by the
// program's. (What is said has no direction to isolate: the invisible marks that set a
// title apart where it shows stay out of it, where a synthesizer might spell them out.)
std::string drillNameInWords(const TeacherDrill& drill);

// The grade window's assessment of a teacher's drill, for band 1, 2 or 3: the ordinary
// drill's words, said of the drill rather than of one operation at one level.
std::string_view assessmentOfDrill(int band);

// The Swedish message a pupil reads for a link that is not read.
std::string_view messageFor(LinkProblem problem);

} // namespace talsmedja
