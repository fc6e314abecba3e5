// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared pupil scenarios (tests/scenarios/pupil.txt), read for a C++ player: each
// face plays the actions its own way and checks the expectations against what it shows.
#pragma once

#include "core/answer_keys.hpp"
#include "core/program.hpp"

#include <cstdint>
#include <gtest/gtest.h>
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

// Plays every scenario on a new Face each: its act() for each action, its expect() for
// each expectation; a fatal failure ends the play.
template <typename Face> void playScenarios() {
    const auto scenarios = readScenarios();
    ASSERT_GE(scenarios.size(), 5u);
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        Face face(scenario.desktopAddress());
        for (const Step& step : scenario.steps) {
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

} // namespace talsmedja::test
