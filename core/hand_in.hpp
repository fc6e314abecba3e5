// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil's finished teacher's drill, handed in as a link: what the teacher needs and
// nothing more. The name as typed at login, the drill it answers (the whole drill, so that
// a result of another drill, or of the same drill changed since, is told apart), the seed
// its questions were drawn from, and each answer in the order given with how long it took.
// The questions are not carried: the teacher's copy draws them again from the seed, and
// marks every answer again by the program's own rules (markResult), so that a result
// claims no more than its answers give. It is a handed-in sheet, not a proof: anyone can
// write a result that reads.
//
// The link is the page's address (or "talsmedja:") with "#resultat=" and the result in
// base64url after it, small enough for a QR code a tablet's camera reads at arm's length:
// a right answer written as the program writes it takes one bit and its time a byte or so.
#pragma once

#include "core/drill.hpp"
#include "core/teacher_drill.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

// The most answers a result carries: a drill's 50 and many more that came back. A pupil
// who gave more hands in the first ones, and the result says that more were given.
inline constexpr int answersMost = 255;
// The longest answer carried as typed; a longer one goes as the number it reads as.
inline constexpr int answerLongest = 63;

struct HandIn {
    struct Answer {
        // The pupil's answer, or none where it is the expected answer as the program
        // writes it (the pupil typed what a wrong answer would have been shown).
        std::optional<std::string> typed;
        int tenths = 0; // how long it took, in whole tenths of a second
        friend bool operator==(const Answer&, const Answer&) = default;
    };

    std::string name;
    TeacherDrill drill;
    std::uint32_t seed = 0;
    std::vector<Answer> answers;
    bool cut = false; // more answers were given than a result carries
    // How the pupil's program drew the questions, for the teacher's copy to draw them so.
    DrawnAs drawnAs = DrawnAs::fromPools;

    friend bool operator==(const HandIn&, const HandIn&) = default;
};

// The hand-in of a drill the pupil finished: `name` as typed (anything in it that would
// show nothing, or turn the words around it, left out), and its answers.
HandIn handInOf(std::string_view name, const TeacherDrill& drill, std::uint32_t seed,
                const std::vector<Drill::Answered>& answers);

// The result as the part of a link after "#": "resultat=…".
std::string resultText(const HandIn& handIn);
// The link a pupil hands in: `page` (the page's own address, its "#…" dropped) with the
// result after "#", or with no page, a "talsmedja:" address.
std::string resultLink(const HandIn& handIn, std::string_view page);

// Why a result is not read.
enum class ResultProblem {
    Damaged, // cut short, changed on its way, or not a result this program could write
    Newer,   // written by a newer version of the program
};

struct ResultReading {
    std::optional<HandIn> handIn; // none where it is not read
    ResultProblem problem = ResultProblem::Damaged;
    // The pupil's name where it can be read, of a result not read too (a newer version's
    // keeps its name where this one's stands); empty where it cannot.
    std::string name;
};

// One result found in a text: what it reads as, and its own characters (the same result
// handed in twice has the same ones).
struct FoundResult {
    ResultReading reading;
    std::string text;
};

// Every result in `text`, in order: a link, an address a program was opened with, or a
// whole pasted chat or e-mail with many, with whatever stands around them. A result's
// characters end where it ends, so links run together still read.
std::vector<FoundResult> findResults(std::string_view text);

// Whether `text` holds something that looks like a result at all.
bool mentionsResult(std::string_view text);

// One answer as the teacher's copy marks it.
struct MarkedAnswer {
    Drill::Question question;
    std::string typed; // as the pupil gave it (the expected answer written with ",")
    bool right = false;
    int tenths = 0;
    bool cameBack = false; // answered wrong before, come back
};

// A result marked again by the program's own rules.
struct MarkedResult {
    std::vector<MarkedAnswer> answers;
    int asked = 0; // the drill's questions, each counted once
    int right = 0; // of those, right the first time
    int cameBack = 0;
    int totalTenths = 0;  // over every answer given
    int medianTenths = 0; // of every answer given (of an even count, the two middle ones'
                          // mean, halves up)
};

// Draws the drill's questions again from the result's seed and marks each answer as the
// drill would have: none where the answers do not fit the drill (fewer than it asks,
// or more than came back), as no pupil's drill could have given them.
std::optional<MarkedResult> markResult(const HandIn& handIn);

} // namespace talsmedja
