// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher's drill on paper: a sheet of its questions for a pupil to write on, numbered,
// with the teacher's title, a line for the pupil's name, and the QR code of the drill's
// link (to go on with the same drill on a tablet); and a second page with the answers for
// the teacher. Its questions are one draw of the drill's, named on the sheet, so that the
// same number prints the same sheet and its key again.
#pragma once

#include "core/teacher_drill.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

// The numbers a sheet's draw may have, as a teacher types them.
inline constexpr std::uint32_t drawLeast = 1;
inline constexpr std::uint32_t drawMost = 9999;

// Where a pupil writes the number a question asks for.
inline constexpr std::string_view blank = "______";

struct Sheet {
    std::string title; // the teacher's, or "Lärarens övning"
    std::string about; // the drill in words and the draw: "Addition, … 10 tal. Blad 4711"
    std::string name;  // "Namn:", before the line to write it on
    std::string link;  // the drill's, as a QR code and as text
    std::string scan;  // what the code is for
    // Each question as it is printed, numbered, the blank where the number asked for
    // stands: "1. 7 + 5 = ______", "2. 7 + ______ = 12", "3. ______ · 6 = 42".
    std::vector<std::string> questions;
    // The questions' type, in points, and their lines' height, as a share of it: every
    // drill's questions (up to 50, in two columns read down) fit the first page, in as
    // large a type as they allow, with room to write.
    double points = 17;
    double spacing = 2.0;
    std::string keyTitle;         // heading the second page: "Facit – title, Blad 4711"
    std::vector<std::string> key; // each question's answer, numbered: "1. 12"

    friend bool operator==(const Sheet&, const Sheet&) = default;
};

// The sheet of `drill` in the draw numbered `draw`, its link `link`, its numbers written
// with `separator`. The drill must have no problem.
Sheet sheetOf(const TeacherDrill& drill, std::uint32_t draw, const std::string& link,
              const std::string& separator);

// A draw's number as a teacher typed it ("4711"), or none.
std::optional<std::uint32_t> readDraw(std::string_view text);

} // namespace talsmedja
