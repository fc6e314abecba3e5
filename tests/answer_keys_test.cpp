// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/answer_keys.hpp"

#include <gtest/gtest.h>

using namespace talsmedja;

namespace {

TEST(AnswerKeys, TheKeyTableByCharacterCode) {
    struct Case {
        char32_t code;
        KeyAction verdict;
    };
    const Case cases[] = {
        {U'0', KeyAction::Insert}, {U'9', KeyAction::Insert}, {U',', KeyAction::Insert},
        {U'-', KeyAction::Insert}, {U'.', KeyAction::Insert}, {8, KeyAction::Erase},
        {13, KeyAction::Mark},     {10, KeyAction::Refuse},   {22, KeyAction::Refuse},
        {27, KeyAction::Refuse},   {U' ', KeyAction::Refuse}, {U'a', KeyAction::Refuse},
        {U'+', KeyAction::Refuse}, {U'ä', KeyAction::Refuse}, {0x66B, KeyAction::Refuse},
        {0x7F, KeyAction::Refuse}, {U'/', KeyAction::Refuse}, {U':', KeyAction::Refuse},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judgeCharacter(c.code), c.verdict) << static_cast<unsigned>(c.code);
    }
}

TEST(AnswerKeys, TextArrivingAnyOtherWayMeetsTheSameRule) {
    for (const char* text : {"", "12", "-1,5", "0.5", "--,.", "9"}) {
        EXPECT_TRUE(isAnswerText(text)) << text;
    }
    for (const char* text : {"1a", " 1", "1\n", "½", "٫5", "1٫5", "\x7f"}) {
        EXPECT_FALSE(isAnswerText(text)) << text;
    }
}

// Whole keys with their modifiers, in the words both faces give them. The rows are the
// keys where the faces once differed, and one of each kind besides.
TEST(AnswerKeys, TheChordTable) {
    struct Case {
        const char* what;
        KeyChord chord;
        KeyAction action;
    };
    const auto key = [](const char* named, const char* text, bool ctrl = false, bool alt = false,
                        bool meta = false) {
        return KeyChord{named, text, ctrl, alt, meta};
    };
    const Case cases[] = {
        {"a digit", key("", "5"), KeyAction::Insert},
        {"a comma", key("", ","), KeyAction::Insert},
        {"a letter", key("", "a"), KeyAction::Refuse},
        {"a space", key("", " "), KeyAction::Refuse},
        {"ä", key("", "ä"), KeyAction::Refuse},
        {"Enter", key("Enter", ""), KeyAction::Mark},
        {"Backspace", key("Backspace", ""), KeyAction::Erase},
        {"Escape", key("Escape", ""), KeyAction::Refuse},
        {"Ctrl+H types Backspace's character", key("", "h", true), KeyAction::Erase},
        {"Ctrl+M types Enter's", key("", "m", true), KeyAction::Mark},
        {"Ctrl+Shift+M", key("", "M", true), KeyAction::Mark},
        {"Ctrl+V pastes nothing", key("", "v", true), KeyAction::Refuse},
        {"Ctrl+5", key("", "5", true), KeyAction::Refuse},
        {"Ctrl+Enter", key("Enter", "", true), KeyAction::Refuse},
        {"Ctrl+Backspace", key("Backspace", "", true), KeyAction::Refuse},
        {"Alt+5", key("", "5", false, true), KeyAction::Refuse},
        {"Alt+Enter", key("Enter", "", false, true), KeyAction::Refuse},
        {"Meta+V", key("", "v", false, false, true), KeyAction::Refuse},
        {"Ctrl+Alt+7 (AltGr on some systems)", key("", "{", true, true), KeyAction::Refuse},
        {"Tab", key("Tab", ""), KeyAction::NotMine},
        {"Shift+Insert pastes, and the text meets the rule", key("Insert", ""), KeyAction::NotMine},
        {"Ctrl+Left", key("ArrowLeft", "", true), KeyAction::NotMine},
        {"Delete", key("Delete", ""), KeyAction::NotMine},
        {"an input method at work", key("Process", ""), KeyAction::NotMine},
        {"an on-screen keyboard's key", key("Unidentified", ""), KeyAction::NotMine},
        {"a media key with no text", key("", ""), KeyAction::NotMine},
        {"a compose sequence of digits", key("", "12"), KeyAction::Insert},
        {"a compose sequence with a letter", key("", "1a"), KeyAction::Refuse},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judgeChord(c.chord), c.action) << c.what;
    }
}

TEST(AnswerKeys, EnterAndSpacePressAButtonAndNothingElseDoes) {
    EXPECT_TRUE(pressesButton({"Enter", "", false, false, false}));
    EXPECT_TRUE(pressesButton({"", " ", false, false, false}));
    EXPECT_FALSE(pressesButton({"Enter", "", true, false, false}));
    EXPECT_FALSE(pressesButton({"", " ", false, true, false}));
    EXPECT_FALSE(pressesButton({"Tab", "", false, false, false}));
    EXPECT_FALSE(pressesButton({"", "a", false, false, false}));
}

TEST(AnswerKeys, KeysThatMoveTheFocusAndChooseOptions) {
    const auto chord = [](const char* named, const char* text, bool ctrl = false,
                          bool shift = false) {
        KeyChord c;
        c.named = named;
        c.text = text;
        c.ctrl = ctrl;
        c.shift = shift;
        return c;
    };
    EXPECT_TRUE(movesFocus(chord("Tab", "")));
    EXPECT_TRUE(movesFocus(chord("Tab", "", false, true))); // Shift+Tab, backwards
    EXPECT_FALSE(movesFocus(chord("Tab", "", true)));       // Ctrl+Tab is the desktop's
    EXPECT_FALSE(movesFocus(chord("", "\t")));
    EXPECT_EQ(optionStep(chord("ArrowDown", "")), 1);
    EXPECT_EQ(optionStep(chord("ArrowRight", "")), 1);
    EXPECT_EQ(optionStep(chord("ArrowUp", "")), -1);
    EXPECT_EQ(optionStep(chord("ArrowLeft", "")), -1);
    EXPECT_EQ(optionStep(chord("ArrowDown", "", true)), 0);
    EXPECT_EQ(optionStep(chord("ArrowDown", "", false, true)), 0); // Shift selects text
    EXPECT_EQ(optionStep(chord("Home", "")), 0);
    EXPECT_TRUE(choosesOption(chord("", " ")));
    EXPECT_FALSE(choosesOption(chord("", " ", true)));
    EXPECT_FALSE(choosesOption(chord("Enter", "")));
}

} // namespace
