// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's wire format: its keys as the program takes them, and the state as JSON, as
// the page reads it (escaped text, only what changed, and what the action has the page
// do), read back with a JSON parser of its own.
#include "core/hand_in.hpp"
#include "tests/support/scripted_random.hpp"
#include "web/wire/effect_wire.hpp"
#include "web/wire/key_chord.hpp"
#include "web/wire/state_json.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace talsmedja;
using W = WindowKind;
using Json = nlohmann::json;

namespace {

// webKeyChord splits a key value by its length in characters, not bytes: one character becomes
// `text`, a longer value becomes `named`, and an empty one leaves both empty. "€" is three bytes
// of UTF-8 and "😀" four, so a test on the byte count would take them for names.
TEST(WebKeys, AWebKeyIsACharacterOrAName) {
    struct Case {
        const char* key;
        const char* named;
        const char* text;
    };
    const Case cases[] = {
        {"5", "", "5"}, {"Enter", "Enter", ""}, {"ä", "", "ä"},
        {"€", "", "€"}, {"F5", "F5", ""},       {"Dead", "Dead", ""},
        {"", "", ""},   {"😀", "", "😀"},         {"ArrowLeft", "ArrowLeft", ""},
    };
    for (const auto& c : cases) {
        // Alt is the odd one out of the three flags, so a mix-up of it with Ctrl or Meta fails
        // here.
        const KeyChord chord = webKeyChord(c.key, true, false, true);
        EXPECT_EQ(chord.named, c.named) << c.key;
        EXPECT_EQ(chord.text, c.text) << c.key;
        EXPECT_TRUE(chord.ctrl && !chord.alt && chord.meta) << c.key;
    }
}

// A key a browser cannot name (WebKitGTK's Shift+Tab) is known by its place on the
// keyboard, where that is a key that types nothing; an input method at work stays its own.
TEST(WebKeys, AnUnidentifiedKeyIsKnownByItsCode) {
    struct Case {
        const char* key;
        const char* code;
        const char* named;
    };
    // The code replaces the key only where the key is "Unidentified" and the code is that of a key
    // that types nothing. KeyA types a letter, so its row stays unidentified, as does an empty
    // code. In the last row the browser did name the key, and that name wins over the code.
    const Case cases[] = {
        {"Unidentified", "Tab", "Tab"},
        {"Unidentified", "ArrowDown", "ArrowDown"},
        {"Unidentified", "KeyA", "Unidentified"},
        {"Unidentified", "", "Unidentified"},
        {"Process", "Tab", "Process"},
        {"Tab", "KeyA", "Tab"},
    };
    for (const auto& c : cases) {
        // The flags are Ctrl, Alt, Meta, Shift and repeat, in that order. Shift is held, as in the
        // Shift+Tab that needs the fallback.
        EXPECT_EQ(webKeyChord(c.key, false, false, false, true, false, c.code).named, c.named)
            << c.key << " " << c.code;
    }
}

TEST(StateJson, EscapesEveryCharacterJsonDoesNotTakeAsItStands) {
    for (const std::string text : {"Ada", "<b>\"Bo\"", "a\\b", "rad\nny\t\x01\x1f", "Åsa", ""}) {
        std::string out;
        appendJsonString(out, text);
        // `out` is parsed as a document of its own, so appendJsonString must write the surrounding
        // quotes too, also for the empty text.
        EXPECT_EQ(Json::parse(out).get<std::string>(), text) << out;
        // JSON allows no raw line break inside a string, so the one in "rad\nny" has to come out
        // as an escape.
        EXPECT_EQ(out.find('\n'), std::string::npos) << out;
    }
}

TEST(StateJson, TheWholeStateOfTheFirstWindow) {
    test::ScriptedRandom random{{0.5f}};
    Program program(random, ",");
    const Effects effects = program.start();
    // The 0 is the revision the page has drawn. Nothing is drawn yet, so the window's state is
    // written in full; WebProgram starts its own count at 0 for the same reason.
    const Json answer = Json::parse(stateJson(program, 0, effects));
    EXPECT_EQ(answer["revision"], program.revision());
    EXPECT_EQ(answer["windows"], Json::array({"frmLOGIN"}));
    EXPECT_EQ(answer["active"], "frmLOGIN");
    EXPECT_EQ(answer["ended"], false);
    const Json& login = answer["state"]["frmLOGIN"];
    EXPECT_EQ(login["title"], "Talsmedja - Login");
    EXPECT_EQ(login["spokenTitle"], "Talsmedja, Login");
    EXPECT_EQ(login["focus"], "txtNAME");
    // Even a full state leaves out controls that stand as their form has them, and the empty
    // collection is still written, as {}. The next test shows txtNAME appearing here once
    // something is typed in it.
    EXPECT_EQ(login["controls"], Json::object());
    EXPECT_EQ(login["said"], Json::array());
    // Arrays compare in order: the window must be opened before it is activated, and activated
    // before its opening words are said.
    EXPECT_EQ(answer["effects"],
              Json::parse(R"([{"do":"open","window":"frmLOGIN"},)"
                          R"({"do":"activate","window":"frmLOGIN"},)"
                          R"({"do":"say","window":"frmLOGIN","channel":"opening",)"
                          R"("words":"Inloggning"}])"));
    // "key" is written only when a key outcome is passed to stateJson. Absence is asked with
    // contains, since operator[] on a const Json requires the key to exist.
    EXPECT_FALSE(answer.contains("key"));
}

TEST(StateJson, OnlyWhatChangedSinceTheLastAnswer) {
    test::ScriptedRandom random{{0.5f}};
    Program program(random, ",");
    program.start();
    program.typed(W::login, "txtNAME", "<b>\"Ada\"");
    // Taken after the typing, so the login window's new text counts as drawn and only what the
    // click changes is sent. The list of windows is still sent whole.
    const int drawn = program.revision();
    const Effects effects = program.clicked(W::login, "cmbINFO");
    const Json answer = Json::parse(stateJson(program, drawn, effects));
    EXPECT_EQ(answer["windows"], Json::array({"frmLOGIN", "frmINFO"}));
    EXPECT_TRUE(answer["state"].contains("frmINFO"));
    EXPECT_FALSE(answer["state"].contains("frmLOGIN")) << "unchanged";
    EXPECT_EQ(answer["effects"][1], Json::parse(R"({"do":"activate","window":"frmINFO"})"));

    const Json typed = Json::parse(stateJson(program, 0, {}));
    // Markup and quotes come back just as typed: the wire escapes for JSON and not for HTML.
    EXPECT_EQ(typed["state"]["frmLOGIN"]["controls"]["txtNAME"]["text"], "<b>\"Ada\"");

    // With the program's own revision as the drawn one nothing has changed, yet "state" and
    // "effects" are still there, empty.
    const Json key = Json::parse(stateJson(program, program.revision(), {}, KeyOutcome::Erase));
    EXPECT_EQ(key["state"], Json::object());
    EXPECT_EQ(key["effects"], Json::array());
    EXPECT_EQ(key["key"], "erase");
}

// Every kind of effect, with what each carries and nothing else.
TEST(StateJson, EveryEffect) {
    test::ScriptedRandom random{{0.5f}};
    Program program(random, ",");
    // The fields go by position: kind, window, control, channel, words, selects. Some are filled
    // in though their kind does not send them: Activate's control, Copy's channel, and the channel
    // and empty words that the second Focus needs to reach `selects`. None of these may turn up in
    // the JSON below.
    const Effects effects{
        {Effect::Kind::Open, W::quiz},
        {Effect::Kind::Close, W::login},
        {Effect::Kind::Activate, W::quiz, "txtSvar"},
        {Effect::Kind::Focus, W::quiz, "cmbOK"},
        {Effect::Kind::Focus, W::quiz, "txtSvar", Channel::News, "", true},
        {Effect::Kind::Say, W::quiz, "", Channel::News, "Rätt. 3 plus 4"},
        {Effect::Kind::Say, W::tip, "", Channel::Behind, "Tips."},
        {Effect::Kind::Copy, W::handIn, "txtLÄNK", Channel::News, "talsmedja:resultat=AQ"},
        {Effect::Kind::Print, W::classResults},
        {Effect::Kind::ReadCodes, W::classResults, "txtKLISTRA"},
    };
    // The words start with a UTF-8 byte order mark, which must survive the wire to reach the saved
    // file.
    Effect save{Effect::Kind::Save, W::classResults, "", Channel::News, "\xEF\xBB\xBFNamn;\r\n"};
    save.file = "klassens-resultat.csv";
    // Json and not a reference: the parsed document is a temporary, and a reference into it would
    // dangle after this line.
    const Json written = Json::parse(stateJson(program, 0, {save}))["effects"][0];
    Effect sheet{Effect::Kind::PrintSheet, W::teacher};
    sheet.sheet = Sheet{.title = "Tabell 7",
                        .about = "Multiplikation. Blad 7",
                        .name = "Namn:",
                        .link = "talsmedja:x",
                        .scan = "Skanna.",
                        .questions = {"1. 7 · ______ = 14"},
                        .points = 16,
                        .spacing = 1.8,
                        .keyTitle = "Facit – Tabell 7, Blad 7",
                        .key = {"1. 2"}};
    // Parsed values are compared, so the order of an object's members does not matter, nor whether
    // points is written 16.00 or 16. The order of the questions does.
    EXPECT_EQ(Json::parse(stateJson(program, 0, {sheet}))["effects"][0],
              Json::parse(
                  R"({"do":"printSheet","window":"frmLÄRARE","sheet":{"title":"Tabell 7",)"
                  R"("about":"Multiplikation. Blad 7","name":"Namn:",)"
                  R"("link":"talsmedja:x","scan":"Skanna.","keyTitle":"Facit – Tabell 7, Blad 7",)"
                  R"("questions":["1. 7 · ______ = 14"],"key":["1. 2"],"points":16.00,)"
                  R"("spacing":1.80}})"));
    EXPECT_EQ(written, Json::parse(R"({"do":"save","window":"frmKLASS",)"
                                   R"("file":"klassens-resultat.csv","words":"\ufeffNamn;\r\n"})"));
    EXPECT_EQ(
        Json::parse(stateJson(program, 0, effects))["effects"],
        Json::parse(R"([{"do":"open","window":"frmRÄKNA"},)"
                    R"({"do":"close","window":"frmLOGIN"},)"
                    R"({"do":"activate","window":"frmRÄKNA"},)"
                    R"({"do":"focus","window":"frmRÄKNA","control":"cmbOK"},)"
                    R"({"do":"focus","window":"frmRÄKNA","control":"txtSvar","selects":true},)"
                    R"({"do":"say","window":"frmRÄKNA","channel":"news",)"
                    R"("words":"Rätt. 3 plus 4"},)"
                    R"({"do":"say","window":"frmTIPS","channel":"behind","words":"Tips."},)"
                    R"({"do":"copy","window":"frmLÄMNA","control":"txtLÄNK",)"
                    R"("words":"talsmedja:resultat=AQ"},)"
                    R"({"do":"print","window":"frmKLASS"},)"
                    R"({"do":"readCodes","window":"frmKLASS","control":"txtKLISTRA"}])"));
    // The names the page is given to check it has a handler for each: every effect's, once.
    EXPECT_EQ(Json::parse(effectsJson()),
              Json::parse(R"(["open","close","activate","focus","say","copy","save","print",)"
                          R"("readCodes","printSheet","handOver"])"));
}

// A table's rows, each its cells, and whether leaving the page would lose what is nowhere
// else.
TEST(StateJson, ATablesRowsAndWhatLeavingWouldLose) {
    test::ScriptedRandom random{{0.5f}};
    Program program(random, ",");
    program.start("talsmedja:klass");
    Json answer = Json::parse(stateJson(program, 0, {}));
    EXPECT_EQ(answer["unsaved"], false);
    // A table without rows is sent as an empty array, not left out.
    EXPECT_EQ(answer["state"]["frmKLASS"]["controls"]["tblELEVER"]["rows"], Json::array());
    // A pupil's result, as the program's own drill gives one: every answer as expected.
    HandIn handIn;
    handIn.name = "<b>Ada";
    handIn.drill.operations = {Operation::times};
    handIn.drill.numbers = TeacherDrill::Numbers::tables;
    handIn.drill.tables = {2};
    handIn.drill.questions = 5;
    // One entry for each of the five questions. The 12 is a time in tenths of a second: each
    // answer shows as "1,2 s" and the five together, 60 tenths, as "6,0 s" in the row below.
    handIn.answers.assign(5, {std::nullopt, 12});
    // The result comes in as text in the paste box, in the link form that resultLink makes. From
    // then on it counts as unsaved.
    program.typed(W::classResults, "txtKLISTRA", resultLink(handIn, ""));
    answer = Json::parse(stateJson(program, 0, {}));
    EXPECT_EQ(answer["unsaved"], true);
    EXPECT_EQ(answer["state"]["frmKLASS"]["controls"]["tblELEVER"]["rows"],
              Json::parse(R"([["<b>Ada","5 av 5","0","6,0 s","1,2 s"]])"));
}

// The size a text is drawn at where its form's would not hold it, and a label's lines'
// height, for the page to draw them at.
TEST(StateJson, TheSizeATextIsDrawnAt) {
    test::ScriptedRandom random{{0.5f}};
    Program program(random, ",");
    program.start();
    program.typed(W::login, "txtNAME", "Ada");
    program.clicked(W::login, "cmbLOGIN");
    const Json choice = Json::parse(stateJson(program, 0, {}))["state"]["frmALTERNATIV"];
    const Json& option = choice["controls"]["Option3"]; // "Multiplikation (Gånger*)"
    EXPECT_LT(option["points"].get<double>(), 8.25);
    // The size must come through the JSON unchanged. An exact comparison works for a size such as
    // 7.75, which both two decimals and a double hold exactly.
    EXPECT_EQ(option["points"].get<double>(),
              *program.state(W::choice).controls.at("Option3").points);
    // The line height follows the size the text is drawn at, not the form's.
    EXPECT_EQ(option["line"], lineHeightOf(option["points"].get<double>()));
    // A label gets its size and line height even when nothing shrank, while an option at its
    // form's size gets no entry, as Option1 shows.
    EXPECT_EQ(choice["controls"]["lblNAME"]["points"], 8.25); // a label at its form's size
    EXPECT_EQ(choice["controls"]["lblNAME"]["line"], 13);
    EXPECT_FALSE(choice["controls"].contains("Option1")) << "at its form's size";
}

TEST(StateJson, AnErrorIsItsOwnAnswer) {
    // The answer holds nothing but the error, with quotes in the message escaped. onWindow sends
    // it without going through WebProgram::answer, so the revision counted as drawn stays put and
    // the next answer still carries every change.
    EXPECT_EQ(Json::parse(errorJson("no window is called \"x\"")),
              Json::parse(R"({"error":"no window is called \"x\""})"));
}

} // namespace
