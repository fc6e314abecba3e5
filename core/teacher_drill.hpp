// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher's drill: what a teacher sets for the class to practise, and the link that
// carries it. The link is the page's own address with the drill after its "#" (never
// sent to a server), or the same after "talsmedja:" for the desktop program; it holds
// the drill and nothing of a pupil. A link that cannot be read whole gives the reason,
// and the program plays its ordinary drill.
#pragma once

#include "core/record.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

// The limits of what a teacher may set: every question of such a drill is one whose
// operands and answer single precision holds exactly.
inline constexpr int questionsLeast = 5;
inline constexpr int questionsMost = 50;
inline constexpr int numberMost = 999; // operands from 0 (a divisor from 1) to this
inline constexpr int tableMost = 12;   // the tables of 1 to this
inline constexpr int titleMost = 40;   // characters

struct TeacherDrill {
    enum class Numbers {
        level,  // one of the three levels, as the ordinary drill draws them
        ranges, // a from-to range for each operand
        tables, // chosen tables: each question one of 1 to 10 with a table's number
    };
    struct Range {
        int from = 1;
        int to = 9; // included
        friend bool operator==(const Range&, const Range&) = default;
    };

    std::vector<Operation> operations{Operation::plus}; // one, or a mix, in their order
    Numbers numbers = Numbers::level;
    Level level = Level::easy;
    Range first;
    Range second;
    std::vector<int> tables; // ascending, each once
    int questions = 10;
    bool repeatMissed = false; // questions answered wrong come back until right
    std::string title;         // what the pupils see

    friend bool operator==(const TeacherDrill&, const TeacherDrill&) = default;
};

// What is wrong with a drill as a teacher set it, in Swedish, or none.
std::optional<std::string> problemWith(const TeacherDrill& drill);

// What the drill practises, in words: "Multiplikation, tabellerna 2, 5 och 10, 20 tal,
// missade tal kommer tillbaka".
std::string practisedInWords(const TeacherDrill& drill);

// Whether every question the drill can ask has a whole answer, so that a division is
// never answered with decimals: tables (each quotient is one of 1 to 10), a divisor of
// only 1, or a dividend of only 0.
bool everyAnswerWhole(const TeacherDrill& drill);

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

// The drill as the part of a link after its "#": "ovning=1&rs=g&tabell=2.5.10&antal=20
// &igen=1&titel=Tabell%207&k=…". The drill must have no problem.
std::string drillText(const TeacherDrill& drill);

// The link a teacher shares: `page` (the page's own address; its own "#…" dropped) with
// the drill after "#", or with no page, a "talsmedja:" address.
std::string drillLink(const TeacherDrill& drill, std::string_view page);

// What a teacher typed where a whole number goes ("12", " 7 "), or none.
std::optional<int> readWhole(std::string_view text);

// The tables a teacher typed ("2, 5 10", "3;9"): whole numbers between commas,
// semicolons or spaces, in ascending order and each once; none where anything else
// stands, or no number at all.
std::optional<std::vector<int>> readTables(std::string_view text);

// The page a teacher's link opens: the address a page was opened with, without its
// own "#…"; none for an address that is not a web page's (the desktop program's).
std::string pageOf(std::string_view address);

// What is wrong with a page's address as a teacher typed it, or none: empty (a
// "talsmedja:" link) or a web address without spaces.
std::optional<std::string> problemWithPage(std::string_view page);

// Why a link's drill is not read.
enum class LinkProblem {
    Malformed, // not a drill's text at all
    Newer,     // written by a newer version of the program
    Damaged,   // cut short or damaged on its way: its check does not match
    TooMuch,   // asks for more than the program allows
};

// The Swedish message a pupil reads for a link that is not read.
std::string_view messageFor(LinkProblem problem);

// What an address given to the program asks for.
struct AddressReading {
    enum class Asks {
        Nothing, // no drill: the ordinary program
        Drill,   // a teacher's drill
        Teacher, // the teacher's window ("#larare")
        Problem, // a drill's link that is not read
    };
    Asks asks = Asks::Nothing;
    TeacherDrill drill{};
    LinkProblem problem = LinkProblem::Malformed;
};

// Reads the address the program was opened with: a page's address (what follows its
// "#"), or a "talsmedja:" address. Anything else is no drill.
AddressReading readAddress(std::string_view address);

} // namespace talsmedja
