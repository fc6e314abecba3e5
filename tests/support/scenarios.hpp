// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared pupil scenarios (tests/scenarios/pupil.txt), read for a C++ player: each
// face plays the actions its own way and checks the expectations against what it shows.
#pragma once

#include "core/answer_keys.hpp"
#include "core/program.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja::test {

// The file's text, put into the test at build time.
inline constexpr std::string_view pupilScenarios =
#include "scenarios.inc"
    ;

struct Step {
    bool action = false; // ">"; else an expectation, "="
    std::string verb;
    std::vector<std::string> words; // after the verb, split at spaces
    std::string rest;               // after the verb, as written
    int line = 0;

    // The text after the first `n` words, as written.
    std::string after(std::size_t n) const {
        std::string text = rest;
        for (std::size_t i = 0; i < n; ++i) {
            const auto space = text.find(' ');
            text = space == std::string::npos ? std::string() : text.substr(space + 1);
        }
        return text;
    }
};

struct Scenario {
    std::string name;
    std::vector<Step> steps;
    std::string opened; // "@": what follows "#" in the address the program is opened with

    // The address as the desktop program is given it: none, or a "talsmedja:" address.
    std::string desktopAddress() const { return opened.empty() ? "" : "talsmedja:" + opened; }
};

// A line with \u2068, \u2069 and \n written out as the characters they stand for.
inline std::string unescaped(std::string line) {
    for (const auto& [escape, character] :
         {std::pair{"\\u2068", "\u2068"}, std::pair{"\\u2069", "\u2069"}, std::pair{"\\n", "\n"}}) {
        for (std::size_t at; (at = line.find(escape)) != std::string::npos;) {
            line.replace(at, std::string_view(escape).size(), character);
        }
    }
    return line;
}

inline std::vector<Scenario> readScenarios(std::string_view text = pupilScenarios) {
    std::vector<Scenario> scenarios;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.rfind("scenario ", 0) == 0) {
            scenarios.push_back({line.substr(9), {}, {}});
            continue;
        }
        if (line.rfind("@ ", 0) == 0 && !scenarios.empty()) {
            scenarios.back().opened = line.substr(2);
            continue;
        }
        if (line.empty() || (line[0] != '>' && line[0] != '=') || scenarios.empty()) {
            continue;
        }
        line = unescaped(line);
        Step step;
        step.action = line[0] == '>';
        step.line = number;
        std::string body = line.substr(1);
        body.erase(0, body.find_first_not_of(' '));
        const auto space = body.find(' ');
        step.verb = body.substr(0, space);
        step.rest = space == std::string::npos ? std::string() : body.substr(space + 1);
        std::istringstream words(step.rest);
        for (std::string word; words >> word;) {
            step.words.push_back(word);
        }
        scenarios.back().steps.push_back(std::move(step));
    }
    return scenarios;
}

// "Ctrl+5", "Enter", "Alt+Backspace" as the chord a keyboard gives.
inline KeyChord chordNamed(std::string_view name) {
    KeyChord chord;
    for (std::size_t plus;
         (plus = name.find('+')) != std::string_view::npos && plus + 1 < name.size();) {
        const std::string_view modifier = name.substr(0, plus);
        chord.ctrl = chord.ctrl || modifier == "Ctrl";
        chord.alt = chord.alt || modifier == "Alt";
        chord.meta = chord.meta || modifier == "Meta";
        chord.shift = chord.shift || modifier == "Shift";
        name.remove_prefix(plus + 1);
    }
    if (name == "Space" || name == " ") {
        chord.text = " ";
    } else if (name.size() == 1) {
        chord.text =
            std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
    } else {
        chord.named = std::string(name);
    }
    return chord;
}

// Every player draws its questions from the same seeded source, so that what each
// window shows and says is known to the letter.
inline constexpr std::uint32_t scenarioSeed = 1;

// `said` and then every word the effects say, one space between.
inline std::string joinSaid(std::string said, const Effects& effects) {
    for (const Effect& e : effects) {
        if (e.kind == Effect::Kind::Say) {
            said += (said.empty() ? "" : " ") + e.words;
        }
    }
    return said;
}

// What a link says after its "#", or after "talsmedja:": the address a later scenario
// is opened with ("@ $NAME").
inline std::string fragmentOf(const std::string& link) {
    const auto hash = link.find('#');
    if (hash != std::string::npos) {
        return link.substr(hash + 1);
    }
    const std::string scheme = "talsmedja:";
    return link.starts_with(scheme) ? link.substr(scheme.size()) : link;
}

// `text` with each $NAME in it the text kept under NAME.
inline std::string withKept(std::string text, const std::map<std::string, std::string>& kept) {
    for (const auto& [name, value] : kept) {
        for (std::size_t at; (at = text.find("$" + name)) != std::string::npos;) {
            text.replace(at, name.size() + 1, value);
        }
    }
    return text;
}

// Plays every scenario on a new Face each: its act() for each action, its expect() for
// each expectation; a fatal failure ends the play. What a scenario keeps ("> keep NAME
// WINDOW CONTROL", read by the face's shownText()) a later one opens ("@ $NAME") or
// pastes ("> paste … $NAME …").
template <typename Face> void playScenarios() {
    const auto scenarios = readScenarios();
    ASSERT_GE(scenarios.size(), 5u);
    std::map<std::string, std::string> kept;
    for (Scenario scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        if (scenario.opened.starts_with("$")) {
            const auto it = kept.find(scenario.opened.substr(1));
            ASSERT_NE(it, kept.end()) << "nothing kept as " << scenario.opened;
            scenario.opened = fragmentOf(it->second);
        }
        Face face(scenario.desktopAddress());
        for (Step step : scenario.steps) {
            if (step.action && step.verb == "keep") {
                kept[step.words.at(0)] = face.shownText(step.words.at(1), step.words.at(2));
                ASSERT_FALSE(kept[step.words.at(0)].empty()) << "line " << step.line;
                continue;
            }
            if ((step.action && step.verb == "paste") || (!step.action && step.verb == "printed")) {
                step.rest = withKept(step.rest, kept);
            }
            if (step.action) {
                face.act(step);
            } else {
                face.expect(step);
            }
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

// A table's row as a scenario writes it: its cells between " | ".
inline std::vector<std::string> cellsOf(const std::string& written) {
    std::vector<std::string> cells;
    for (std::size_t start = 0;;) {
        const std::size_t bar = written.find(" | ", start);
        cells.push_back(written.substr(start, bar - start));
        if (bar == std::string::npos) {
            return cells;
        }
        start = bar + 3;
    }
}

// The lines of a saved file, its byte order mark and each line's CR left out.
inline std::vector<std::string> linesOf(std::string file) {
    if (file.starts_with("\xEF\xBB\xBF")) {
        file.erase(0, 3);
    }
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace talsmedja::test
