// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The class's results as a teacher reads them in: the results handed in for one drill,
// each marked again by the program's own rules, and what they show together: a row for
// each pupil, the facts the class missed or answered slowly, the next drill from the
// misses, and the table as a file a spreadsheet opens. Nothing here is kept beyond the
// window that holds it.
#pragma once

#include "core/hand_in.hpp"
#include "core/teacher_drill.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

// Over this long, a right answer is slow, unless the teacher says otherwise.
inline constexpr int slowTenthsUsually = 30;

struct ClassResult {
    std::string text; // its own characters, the same for the same result handed in twice
    HandIn handIn;
    MarkedResult marked;
};

// One pupil: every result handed in under the name, in the order read.
struct PupilRow {
    std::string name;
    std::vector<const ClassResult*> results;
};

// One fact the class missed, or answered right but slowly: how many pupils did so.
struct FactRow {
    TeacherDrill::Fact fact;
    int missed = 0;
    int slow = 0;
};

// What reading a text brought in, to be told.
struct ReadReport {
    int read = 0;                   // new results, kept
    int again = 0;                  // results already read
    std::vector<std::string> names; // the pupils of the new results, in order
    // What could not be read, one line each as it shows (a pupil's name set apart from
    // the program's words) and as it is said.
    std::vector<std::string> shown;
    std::vector<std::string> said;
};

class ClassResults {
public:
    // Reads every result in `text` (a link, or a pasted chat with many). The first
    // results read set the drill: the one most of them answer. A result of another drill,
    // a damaged one and one from a newer version are told, and not kept.
    ReadReport read(std::string_view text);
    // The same, of results found already.
    ReadReport read(const std::vector<FoundResult>& found);

    bool empty() const { return results_.empty(); }
    std::size_t size() const { return results_.size(); }
    // The drill the results answer, once one is read.
    const std::optional<TeacherDrill>& drill() const { return drill_; }

    // A row for each pupil, by name in Swedish alphabetical order; the same name, letter
    // case and spaces around it aside, is one pupil.
    std::vector<PupilRow> pupils() const;
    // The facts missed by most pupils first, then those answered right in more than
    // `slowTenths` by most; each pupil counted once a fact.
    std::vector<FactRow> facts(int slowTenths) const;
    // A new drill whose questions are exactly the facts the class missed (the most
    // missed, as many as a drill holds), to come back until right; none without a miss.
    std::optional<TeacherDrill> nextDrill() const;

private:
    std::optional<TeacherDrill> drill_;
    std::vector<ClassResult> results_;
};

// A pupil's row as the table shows it: the name, right of asked, how many came back, the
// total and the median time per answer; a pupil who handed in more than once has each
// result's figures, in the order read ("8 av 10 / 10 av 10").
std::vector<std::string> pupilCells(const PupilRow& pupil, std::string_view separator);
// A fact's row: "7 * 8", how many pupils missed it, how many were slow on it.
std::vector<std::string> factCells(const FactRow& row);

// Tenths as seconds, to a tenth: "42,5"; as a teacher reads them: "42,5 s".
std::string tenthsText(int tenths, std::string_view separator);
std::string secondsText(int tenths, std::string_view separator);

// What a teacher typed as the slow limit ("3", "2,5"), in tenths: half a second to a
// minute; none for anything else.
std::optional<int> readSlowLimit(std::string_view text);

// The class table as a file that Swedish spreadsheets open as it is (UTF-8 with a byte
// order mark, semicolons, the decimal comma, a line for each result handed in), with the
// facts below it; a cell a spreadsheet would take as a formula starts with "'".
std::string classTableCsv(const ClassResults& results, int slowTenths);

} // namespace talsmedja
