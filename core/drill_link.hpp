// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The link that carries a teacher's drill: the page's own address with the drill after its
// "#" (never sent to a server), or the same after "talsmedja:" for the desktop program; it
// holds the drill and nothing of a pupil. A link that cannot be read whole gives the
// reason, and the program plays its ordinary drill.
#pragma once

#include "core/teacher_drill.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// Whether the program can be opened with `address`: a "talsmedja:" address or a web
// page's; what it holds is the program's to read.
bool isProgramAddress(std::string_view address);

// The most characters of a drill's text: 50 facts and a title.
inline constexpr std::size_t drillTextLongest = 1000;

// The drill as the part of a link after its "#": "ovning=1&rs=g&tabell=2.5.10&antal=20
// &igen=1&titel=Tabell%207&k=…". The drill must have no problem.
std::string drillText(const TeacherDrill& drill);

// The link a teacher shares: `page` (the page's own address; its own "#…" dropped) with
// the drill after "#", or with no page, a "talsmedja:" address.
std::string drillLink(const TeacherDrill& drill, std::string_view page);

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

// What an address given to the program asks for.
struct AddressReading {
    enum class Asks {
        Nothing, // no drill: the ordinary program
        Drill,   // a teacher's drill
        Teacher, // the teacher's window ("#larare")
        Class,   // the class's results ("#klass")
        Result,  // a pupil's handed-in result ("#resultat=…"), read into the class's
        Problem, // a drill's link that is not read
    };
    Asks asks = Asks::Nothing;
    TeacherDrill drill{};
    LinkProblem problem = LinkProblem::Malformed;
    std::string result; // a result's text, to be read as the class's results are
};

// The check a drill's text ends in ("&k=" and this): four hex digits of the FNV-1a hash of
// the text before it, folded.
std::string drillCheck(std::string_view text);

// Reads a drill's text as drillText writes it: the drill, or why it is not read.
AddressReading readDrillText(std::string_view text);

// Reads the address the program was opened with: a page's address (what follows its
// "#"), or a "talsmedja:" address. Anything else is no drill.
AddressReading readAddress(std::string_view address);

} // namespace talsmedja
