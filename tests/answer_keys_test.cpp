// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/answer_keys.hpp"

#include <gtest/gtest.h>

using namespace talsmedja;

namespace {

TEST(AnswerKeys, TheKeyTableByCharacterCode) {
    struct Case {
        char32_t code;
        AnswerKey verdict;
    };
    const Case cases[] = {
        {U'0', AnswerKey::Insert}, {U'9', AnswerKey::Insert}, {U',', AnswerKey::Insert},
        {U'-', AnswerKey::Insert}, {U'.', AnswerKey::Insert}, {8, AnswerKey::Erase},
        {13, AnswerKey::Mark},     {10, AnswerKey::Refuse},   {22, AnswerKey::Refuse},
        {27, AnswerKey::Refuse},   {U' ', AnswerKey::Refuse}, {U'a', AnswerKey::Refuse},
        {U'+', AnswerKey::Refuse}, {U'ä', AnswerKey::Refuse}, {0x66B, AnswerKey::Refuse},
        {0x7F, AnswerKey::Refuse}, {U'/', AnswerKey::Refuse}, {U':', AnswerKey::Refuse},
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

} // namespace
