// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The state as JSON, as the web page reads it: escaped text, only what changed, and
// what the action made the program say.
#include "core/state_json.hpp"
#include "tests/support/scripted_random.hpp"

#include <gtest/gtest.h>

using namespace talsmedja;
using W = WindowKind;

namespace {

TEST(StateJson, EscapesEveryCharacterJsonDoesNotTakeAsItStands) {
    struct Case {
        const char* text;
        const char* json;
    };
    const Case cases[] = {
        {"Ada", R"("Ada")"},   {"<b>\"Bo\"", R"("<b>\"Bo\"")"},
        {"a\\b", R"("a\\b")"}, {"rad\nny\t\x01", R"("rad\u000any\u0009\u0001")"},
        {"Åsa", R"("Åsa")"},   {"", R"("")"},
    };
    for (const auto& c : cases) {
        std::string out;
        appendJsonString(out, c.text);
        EXPECT_EQ(out, c.json) << c.text;
    }
}

TEST(StateJson, TheWholeStateOfTheFirstWindow) {
    test::ScriptedRandom random{{0.5f}};
    Program program(random, ",");
    const Reply said = program.start();
    EXPECT_EQ(
        stateJson(program, 0, said),
        R"({"revision":)" + std::to_string(program.revision()) +
            R"(,"windows":["frmLOGIN"],"active":"frmLOGIN","ended":false,)"
            R"("activations":1,"state":{"frmLOGIN":{"revision":1,"title":"Talsmedja, Login","controls":{},)"
            R"("focus":"txtNAME","focusMoves":2,"said":[]}},)"
            R"("said":[{"window":"frmLOGIN","kind":"opening","words":"Inloggning"}]})");
}

TEST(StateJson, OnlyWhatChangedSinceTheLastAnswer) {
    test::ScriptedRandom random{{0.5f}};
    Program program(random, ",");
    program.start();
    program.typed(W::login, "txtNAME", "Ada");
    const int drawn = program.revision();
    const Reply said = program.clicked(W::login, "cmbINFO");
    const std::string json = stateJson(program, drawn, said);
    EXPECT_NE(json.find(R"("windows":["frmLOGIN","frmINFO"])"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("state":{"frmINFO":{)"), std::string::npos) << json;
    EXPECT_EQ(json.find(R"("frmLOGIN":{)"), std::string::npos) << "unchanged: " << json;

    const std::string key = stateJson(program, program.revision(), {}, KeyAction::NotMine);
    EXPECT_NE(key.find(R"("state":{},"said":[],"key":"notMine"})"), std::string::npos) << key;
}

TEST(StateJson, AnErrorIsItsOwnAnswer) {
    EXPECT_EQ(errorJson("no window is called \"x\""), R"({"error":"no window is called \"x\""})");
}

} // namespace
