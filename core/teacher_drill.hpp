// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher's drill: what a teacher sets for the class to practise, and its limits. The
// link that carries it is drill_link.*, the words it is told in drill_words.*.
#pragma once

#include "core/record.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talsmedja {

// The limits of what a teacher may set: every question of such a drill is one whose
// operands and answer single precision holds exactly.
inline constexpr int questionsLeast = 5;
inline constexpr int questionsMost = 50;
inline constexpr int numberMost = 999; // operands from 0 (a divisor from 1) to this
inline constexpr int tableMost = 12;   // the tables of 1 to this
inline constexpr int titleMost = 40;   // characters
inline constexpr int factsMost = 50;   // given facts, as many as a drill has questions

struct TeacherDrill {
    enum class Numbers {
        level,   // one of the three levels, as the ordinary drill draws them
        ranges,  // a from-to range for each operand
        tables,  // chosen tables: each question one of 1 to 10 with a table's number
        given,   // given facts, such as the ones a class missed: each asked in turn
        doubles, // doubles and halves: n + n, 2n - n, 2 × n, 2n / 2 for n of 1 to 10
    };
    // What a question asks for: the answer (7 + 5 = ?), one of the numbers (7 + ? = 12,
    // ? × 6 = 42), or now one, now the other.
    enum class Form { answer, missing, mix };
    struct Range {
        int from = 1;
        int to = 9; // included
        friend bool operator==(const Range&, const Range&) = default;
    };
    // One question as it is asked: 7 * 8.
    struct Fact {
        Operation operation = Operation::plus;
        int first = 0;
        int second = 0;
        friend auto operator<=>(const Fact&, const Fact&) = default;
    };

    std::vector<Operation> operations{Operation::plus}; // one, or a mix, in their order
    Numbers numbers = Numbers::level;
    Level level = Level::easy;
    Range first;
    Range second;
    std::vector<int> tables; // ascending, each once
    std::vector<Fact> facts; // given: each once, in the teacher's order
    Form form = Form::answer;
    int questions = 10;
    bool repeatMissed = false; // questions answered wrong come back until right
    // A difference may be below zero ("? - 8 = -7"); without it, years 1 to 3 work with
    // the natural numbers, as their books do. Set only where the drill subtracts.
    bool belowZero = false;
    std::string title; // what the pupils see

    friend bool operator==(const TeacherDrill&, const TeacherDrill&) = default;
};

// The part of a drill a problem is about: what a teacher puts right.
enum class DrillPart { operations, ranges, tables, facts, form, questions, title };
struct DrillProblem {
    DrillPart part;
    std::string message; // in Swedish
};

// What is wrong with a drill as a teacher set it, and what it is about, or none.
std::optional<DrillProblem> problemOf(const TeacherDrill& drill);
// The same, in Swedish alone.
std::optional<std::string> problemWith(const TeacherDrill& drill);

// The whole numbers each operand of a drill drawn from a level or from-to ranges comes
// from: the level's, or the teacher's.
std::pair<TeacherDrill::Range, TeacherDrill::Range> operandRanges(const TeacherDrill& drill);

// The whole quotients q of 1 or more for which divisor × q lies within `dividends`: the
// least and the most (none where the least is more than the most).
std::pair<int, int> wholeQuotients(int divisor, TeacherDrill::Range dividends);

// Whether a question that misses its first number (or else its second) has exactly one
// answer among whole numbers: a product's known factor is not 0; a quotient is whole, and
// where the divisor is missing, its dividend is not 0 (0 / ? = 0 has every answer, ? / 4 = 0
// only one).
bool oneAnswer(Operation operation, int first, int second, bool firstMissing);

// Whether the drill subtracts: a difference of its can be below zero.
bool subtracts(const TeacherDrill& drill);

// The given fact that is no fact of the drill's, as the teacher typed it ("3-5"), or none:
// a difference below zero where the drill asks for none.
std::optional<TeacherDrill::Fact> factBelowZero(const TeacherDrill& drill);

// Whether a drill whose questions may miss a number can ask one of each of its
// operations with exactly one answer among its numbers: a division with a whole quotient
// (a dividend that is a multiple of a divisor of its range), a multiplication with a
// known factor other than 0.
bool missingNumbersPossible(const TeacherDrill& drill);

// Whether every question the drill can ask has a whole answer, so that a division is
// never answered with decimals: tables (each quotient is one of 1 to 10), a divisor of
// only 1, or a dividend of only 0.
bool everyAnswerWhole(const TeacherDrill& drill);

// What is wrong with a title, or none: it must be UTF-8, of plain characters that show
// (no control, direction or zero-width character can turn or hide the words around it),
// and no longer than a title may be.
enum class TitleProblem { none, unreadable, tooLong };
TitleProblem titleProblem(std::string_view title);

// A whole number of at most four digits: read, not one, or more digits than that (past
// every limit a drill has).
enum class Digits { ok, malformed, tooMuch };
Digits readDigits(std::string_view text, int& value);

// What a teacher typed as given facts ("7*8, 6*7; 12-5"): each an operand, a sign as the
// program shows it (+ - * /, or × · ÷ : as a teacher may write them) and an operand, between
// commas or semicolons; none where anything else stands, or no fact at all. Each fact
// once, in the order typed.
std::optional<std::vector<TeacherDrill::Fact>> readFacts(std::string_view text);

// The first of what a teacher typed as given facts that is no fact, as typed ("7x8"), or
// nothing where each is one.
std::string unreadFact(std::string_view text);

// The operations the facts use, in the order of the choice window: a drill of given facts
// practises exactly those.
std::vector<Operation> operationsOf(const std::vector<TeacherDrill::Fact>& facts);

// Facts as the teacher's window shows them and readFacts reads them: "7*8, 6*7".
std::string factsText(const std::vector<TeacherDrill::Fact>& facts);

// A fact as the program prints it wherever a teacher reads it (the class's table, its file,
// a sheet): "7 · 8", "12 − 5", with the signs of a Swedish school book.
std::string printedFact(const TeacherDrill::Fact& fact);

// What a teacher typed where a whole number goes ("12", " 7 "), or none.
std::optional<int> readWhole(std::string_view text);

// The tables a teacher typed ("2, 5 10", "3;9"): whole numbers between commas,
// semicolons or spaces, in ascending order and each once; none where anything else
// stands, or no number at all.
std::optional<std::vector<int>> readTables(std::string_view text);

} // namespace talsmedja
