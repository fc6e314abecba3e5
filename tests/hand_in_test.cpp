// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A handed-in result: its link both ways, marked again by the program's own rules from
// the answers alone, and every way a result may come damaged, from a newer version, or
// among the junk of a pasted chat.
#include "core/codec.hpp"
#include "core/drill_link.hpp"
#include "core/hand_in.hpp"
#include "core/number_text.hpp"

#include <gtest/gtest.h>
#include <set>

using namespace talsmedja;

namespace {

using N = TeacherDrill::Numbers;

TeacherDrill tables(std::vector<int> t, int questions = 10, bool repeat = false) {
    TeacherDrill d;
    d.operations = {Operation::times};
    d.numbers = N::tables;
    d.tables = std::move(t);
    d.questions = questions;
    d.repeatMissed = repeat;
    return d;
}

// A pupil plays `drill` through, answering each question as `answer` says (given the
// question and whether it came back), taking `tenths` over each; the finished drill.
struct Played {
    Record record;
    SetClock clock;
    ClockRandom random{5};
    std::optional<Drill> drill;
};
template <typename Answer>
void play(Played& p, const TeacherDrill& teacher, Answer answer, int tenths = 12) {
    p.record.name = "Ada";
    p.drill.emplace(p.record, p.random, &teacher, &p.clock);
    for (int i = 0; i < 400 && !p.drill->over(); ++i) {
        const Drill::Question q = p.drill->question();
        p.clock.pass(tenths * 100 + 37); // the rest of a tenth is not counted
        p.drill->markAnswer(answer(q, i));
    }
    ASSERT_TRUE(p.drill->over());
}

std::string rightAnswer(const Drill::Question& q) {
    return singleToText(Drill::expectedOf(q).value, ",");
}

// The one result in a text, read.
ResultReading readOne(std::string_view text) {
    const auto found = findResults(text);
    EXPECT_EQ(found.size(), 1u) << text;
    return found.empty() ? ResultReading{} : found.front().reading;
}

} // namespace

// Every kind of drill and answer, written and read back as it was.
TEST(HandIn, AResultBothWays) {
    TeacherDrill level;
    level.operations = {Operation::plus, Operation::dividedBy};
    level.level = Level::hard;
    level.questions = 50;
    level.title = "Vecka 12: Ölands räkning";
    TeacherDrill ranges;
    ranges.operations = {Operation::minus};
    ranges.numbers = N::ranges;
    ranges.first = {0, 999};
    ranges.second = {7, 12};
    ranges.repeatMissed = true;
    TeacherDrill given;
    given.numbers = N::given;
    given.facts = {
        {Operation::times, 7, 8}, {Operation::dividedBy, 999, 1}, {Operation::plus, 0, 0}};
    given.operations = operationsOf(given.facts);
    given.questions = 5;

    struct Case {
        std::string name;
        TeacherDrill drill;
        std::vector<HandIn::Answer> answers;
        bool cut = false;
    };
    const std::vector<HandIn::Answer> kinds{
        {std::nullopt, 0},   {"7", 15},  {"-3,5", 16},   {"0.25", 47},
        {"-", 48},           {",", 111}, {"00042", 112}, {std::string(63, '9'), 36000},
        {std::nullopt, 240},
    };
    TeacherDrill missing = tables({3, 4});
    missing.form = TeacherDrill::Form::mix;
    TeacherDrill doubles;
    doubles.operations = {Operation::plus, Operation::dividedBy};
    doubles.numbers = N::doubles;
    doubles.form = TeacherDrill::Form::missing;
    const Case cases[] = {
        {"Ada", tables({2, 5, 10}), kinds},
        {"Eva", missing, kinds},
        {"Fia", doubles, kinds},
        {"Åsa Öst", level, kinds},
        {"李", ranges, {{"1", 1}}},
        {"Bo", given, kinds, false},
        {"Cy", tables({12}, 50, true), std::vector<HandIn::Answer>(255, {std::nullopt, 30}), true},
        {"Dan", tables({1}), {}},
    };
    for (const Case& c : cases) {
        HandIn handIn;
        handIn.name = c.name;
        handIn.drill = c.drill;
        handIn.seed = 0xdeadbeef;
        handIn.answers = c.answers;
        handIn.cut = c.cut;
        const std::string link = resultLink(handIn, "https://skola.example/talsmedja/#larare");
        EXPECT_TRUE(link.starts_with("https://skola.example/talsmedja/#resultat=")) << link;
        const ResultReading read = readOne(link);
        ASSERT_TRUE(read.handIn) << c.name;
        EXPECT_EQ(*read.handIn, handIn) << c.name;
        EXPECT_EQ(read.name, c.name);
        // The desktop's link carries the same.
        EXPECT_EQ(readOne(resultLink(handIn, "")).handIn, handIn);
        EXPECT_TRUE(resultLink(handIn, "").starts_with("talsmedja:resultat="));
    }
}

// What the pupil's drill marked, the teacher's copy marks again from the answers alone:
// the same questions, marks, counts, what came back and the times.
TEST(HandIn, TheTeachersCopyMarksEveryAnswerAgain) {
    TeacherDrill missing = tables({3, 4}, 8, true);
    missing.form = TeacherDrill::Form::mix;
    const TeacherDrill drills[] = {tables({2, 5, 10}, 12, true), tables({7}, 5), missing};
    for (const TeacherDrill& teacher : drills) {
        Played p;
        // Every third first answer wrong, then wrong once more where it comes back; the
        // rest right, some written as the program writes them and some otherwise.
        std::set<int> wrongOnce;
        play(p, teacher, [&](const Drill::Question& q, int i) -> std::string {
            const std::string right = rightAnswer(q);
            if (i < teacher.questions && i % 3 == 0) {
                return right + "1";
            }
            if (i >= teacher.questions && wrongOnce.insert(static_cast<int>(q.first)).second &&
                i % 2 == 0) {
                return "-" + right;
            }
            return i % 4 == 1 ? "0" + right : right;
        });
        const Drill& drill = *p.drill;
        const HandIn handIn = handInOf("Ada", teacher, drill.seed(), drill.answers());
        const ResultReading read = readOne(resultText(handIn));
        ASSERT_TRUE(read.handIn);
        const auto marked = markResult(*read.handIn);
        ASSERT_TRUE(marked);
        ASSERT_EQ(marked->answers.size(), drill.answers().size());
        int total = 0;
        for (std::size_t i = 0; i < marked->answers.size(); ++i) {
            const Drill::Answered& given = drill.answers()[i];
            const MarkedAnswer& again = marked->answers[i];
            EXPECT_EQ(again.question, given.question) << i;
            EXPECT_EQ(again.right, given.right) << i;
            EXPECT_EQ(again.cameBack, given.cameBack) << i;
            EXPECT_EQ(again.tenths, 12) << "whole tenths, the rest not counted";
            EXPECT_EQ(readDecimal(again.typed), readDecimal(given.typed)) << i;
            total += again.tenths;
        }
        EXPECT_EQ(marked->asked, p.record.answeredCount);
        EXPECT_EQ(marked->right, p.record.correctCount);
        EXPECT_EQ(marked->cameBack, drill.cameBack());
        EXPECT_EQ(marked->totalTenths, total);
        EXPECT_EQ(marked->medianTenths, 12);
    }
}

// A result is the pupil's word and nothing more: it holds no marks, only answers, and an
// answer that is not right is not marked right whatever else is changed.
TEST(HandIn, AResultClaimsNoMoreThanItsAnswersGive) {
    Played p;
    play(p, tables({3}, 5), [](const Drill::Question&, int) { return std::string("1000"); });
    HandIn handIn = handInOf("Ada", tables({3}, 5), p.drill->seed(), p.drill->answers());
    auto marked = markResult(handIn);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->right, 0);
    // Another seed draws other questions, which the same answers do not answer either.
    handIn.seed ^= 1;
    marked = markResult(handIn);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->right, 0);
    // Answers that do not fit the drill are no pupil's: too few, too many.
    HandIn fewer = handIn;
    fewer.answers.pop_back();
    EXPECT_FALSE(markResult(fewer));
    HandIn more = handIn;
    more.answers.push_back({"1", 1});
    EXPECT_FALSE(markResult(more));
    HandIn falselyCut = handIn;
    falselyCut.cut = true;
    EXPECT_FALSE(markResult(falselyCut)) << "cut only where it is full";
}

// The median of every answer's time; of an even count, the two middle ones' mean.
TEST(HandIn, TheMedianTime) {
    struct Case {
        std::vector<int> tenths;
        int median;
    };
    const Case cases[] = {
        {{5, 1, 9, 3, 7}, 5},    {{10, 20, 30, 40, 50, 61}, 35}, {{1, 2, 2, 2, 2, 2}, 2},
        {{0, 0, 0, 0, 1, 2}, 0}, {{0, 0, 1, 2, 2, 2}, 2}, // (1 + 2) / 2, halves up
    };
    for (const Case& c : cases) {
        HandIn handIn;
        handIn.name = "Bo";
        handIn.drill = tables({4}, static_cast<int>(c.tenths.size()));
        for (const int t : c.tenths) {
            handIn.answers.push_back({std::nullopt, t});
        }
        const auto marked = markResult(handIn);
        ASSERT_TRUE(marked);
        EXPECT_EQ(marked->medianTenths, c.median);
        EXPECT_EQ(marked->right, static_cast<int>(c.tenths.size()));
    }
}

// A name is shown as it shows, at the teacher's too: what would hide or turn the words
// around it is left out.
TEST(HandIn, ANameCarriesOnlyWhatShows) {
    struct Case {
        std::string typed;
        std::string carried;
    };
    const Case cases[] = {
        {"Ada", "Ada"},  {"\u202eAda", "Ada"}, {"A\u200bda\u2069", "Ada"},
        {"\u200b", "?"}, {"Åsa\tÖ", "ÅsaÖ"},   {"<b>Bo", "<b>Bo"},
    };
    for (const Case& c : cases) {
        const HandIn handIn = handInOf(c.typed, tables({2}), 1, {});
        EXPECT_EQ(handIn.name, c.carried);
        EXPECT_EQ(readOne(resultText(handIn)).name, c.carried);
    }
}

// A result damaged on its way is told as damaged, cut anywhere or changed anywhere, never
// read as another, and never a crash; its pupil named where the name still reads.
TEST(HandIn, ADamagedResultIsTold) {
    Played p;
    play(p, tables({6, 7}, 10, true), [](const Drill::Question& q, int i) {
        return i == 2 ? std::string("1") : rightAnswer(q);
    });
    const std::string text =
        resultText(handInOf("Ada", tables({6, 7}, 10, true), p.drill->seed(), p.drill->answers()));
    const std::string payload = text.substr(std::string("resultat=").size());
    for (std::size_t length = 0; length < payload.size(); ++length) {
        const auto found = findResults("resultat=" + payload.substr(0, length));
        if (length < 2) {
            EXPECT_TRUE(found.empty()) << "not even a version: no result at all";
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_FALSE(found[0].reading.handIn) << length;
        EXPECT_EQ(found[0].reading.problem, ResultProblem::Damaged);
        if (length >= 8) {
            EXPECT_EQ(found[0].reading.name, "Ada") << length;
        }
    }
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (std::size_t at = 0; at < payload.size(); ++at) {
        for (const char c : {'A', 'b', '9', '_'}) {
            std::string changed = payload;
            if (changed[at] == c) {
                continue;
            }
            changed[at] = c;
            const auto found = findResults("resultat=" + changed);
            ASSERT_GE(found.size(), 1u);
            EXPECT_FALSE(found[0].reading.handIn) << at << c;
        }
    }
}

// A newer version's result is told as such, with its pupil's name: whatever the version
// after this one's, a name longer than this version's allows, or (where the name cannot be
// read) whole by its check. What reads as none of that is damaged.
TEST(HandIn, ANewerVersionsResultNamesItsPupil) {
    const std::string text = resultText(handInOf("Bo", tables({2}, 5), 9, {}));
    // The version is the first byte: "BA" is 4; "CA" 8, "DA" 12, "_A" 252.
    ASSERT_TRUE(text.starts_with("resultat=BA")) << text;
    for (const char first : {'C', 'D', '_'}) {
        std::string newer = text;
        newer[9] = first;
        const ResultReading read = readOne(newer);
        EXPECT_FALSE(read.handIn);
        EXPECT_EQ(read.problem, ResultProblem::Newer) << newer;
        EXPECT_EQ(read.name, "Bo");
    }
    // A version 5 with a name of twelve characters, and one whose name this version
    // cannot read but whose check holds.
    const auto written = [](std::vector<std::uint8_t> bytes) {
        BitWriter(bytes).word(fnv1a(bytes, bytes.size()));
        return "resultat=" + base64url(bytes);
    };
    std::vector<std::uint8_t> longName{5, 12};
    for (const char c : std::string("Alexandrinaa")) {
        longName.push_back(static_cast<std::uint8_t>(c));
    }
    longName.insert(longName.end(), {1, 2, 3});
    const ResultReading longer = readOne("https://skola.example/#" + written(longName));
    EXPECT_EQ(longer.problem, ResultProblem::Newer);
    EXPECT_EQ(longer.name, "Alexandrinaa");
    const ResultReading unnamed = readOne(written({9, 0, 7, 7, 7}));
    EXPECT_EQ(unnamed.problem, ResultProblem::Newer);
    EXPECT_EQ(unnamed.name, "");
    std::string broken = written({9, 0, 7, 7, 7});
    broken.back() = broken.back() == 'A' ? 'B' : 'A';
    EXPECT_EQ(readOne(broken).problem, ResultProblem::Damaged) << "no name, no check";
    EXPECT_EQ(readOne("resultat=_w").problem, ResultProblem::Damaged) << "no version, no name";
    EXPECT_EQ(readOne("resultat=Aw").problem, ResultProblem::Damaged) << "no name";
    EXPECT_EQ(readOne("resultat=AA").problem, ResultProblem::Damaged);
}

// A result carries its drill as the drill's own link text: a drill of a link version newer
// than this program's is told as newer, named, where the result is whole; and a drill's
// text that is not as this program writes it, or does not read, is damage.
TEST(HandIn, TheDrillInAResultIsItsLinksText) {
    const TeacherDrill drill = tables({2}, 5);
    const std::string text = resultText(handInOf("Bo", drill, 9, {}));
    const std::vector<std::uint8_t> bytes = bytesOfBase64url(text.substr(9));
    const std::string own = drillText(drill);
    ASSERT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 6 + long(own.size())), own)
        << "after the version, the name and the text's two bytes of length";
    // The same result with another drill's text in its place, signed as a result.
    const auto withDrill = [&](const std::string& carried, bool whole = true) {
        std::vector<std::uint8_t> changed(bytes.begin(), bytes.begin() + 4);
        changed.push_back(static_cast<std::uint8_t>(carried.size() >> 8));
        changed.push_back(static_cast<std::uint8_t>(carried.size()));
        changed.insert(changed.end(), carried.begin(), carried.end());
        changed.insert(changed.end(), bytes.begin() + 6 + long(own.size()), bytes.end() - 4);
        BitWriter(changed).word(fnv1a(changed, changed.size()) + (whole ? 0 : 1));
        return readOne("resultat=" + base64url(changed));
    };
    EXPECT_EQ(withDrill(own).handIn->drill, drill) << "the fixture writes what the program does";
    const std::string newer = "ovning=9&rs=g&tabell=2&strategi=5";
    const ResultReading told = withDrill(newer + "&k=" + drillCheck(newer));
    EXPECT_FALSE(told.handIn);
    EXPECT_EQ(told.problem, ResultProblem::Newer);
    EXPECT_EQ(told.name, "Bo");
    EXPECT_EQ(withDrill(newer + "&k=" + drillCheck(newer), false).problem, ResultProblem::Damaged)
        << "a result not whole is damaged, whatever it seems to say";
    std::string unordered = "ovning=1&rs=g&antal=5&tabell=2";
    unordered += "&k=" + drillCheck(unordered);
    ASSERT_EQ(readDrillText(unordered).asks, AddressReading::Asks::Drill);
    for (const std::string& carried :
         {unordered, std::string("ovning=1&rs=g&k=0000"), std::string("x"), std::string()}) {
        const ResultReading read = withDrill(carried);
        EXPECT_FALSE(read.handIn) << carried;
        EXPECT_EQ(read.problem, ResultProblem::Damaged) << carried;
    }
}

// The bits, the base64url and the check results and links are written with.
TEST(Codec, BitsAndBase64urlBothWays) {
    EXPECT_EQ(fnv1a(""), 2166136261u);
    EXPECT_EQ(fnv1a("a"), 0xe40c292cu);
    EXPECT_EQ(fnv1a("foobar"), 0xbf9cf968u);
    std::vector<std::uint8_t> bytes;
    for (std::size_t n = 0; n < 12; ++n) {
        const std::string text = base64url(bytes);
        EXPECT_EQ(text.size(), (n * 8 + 5) / 6) << n;
        EXPECT_EQ(bytesOfBase64url(text), bytes) << n;
        bytes.push_back(static_cast<std::uint8_t>(0xf7 - 31 * n));
    }
    EXPECT_EQ(base64url({0xfb, 0xff}), "-_8");
    EXPECT_EQ(base64urlValue('+'), -1);
    std::vector<std::uint8_t> written;
    BitWriter bits(written);
    const std::uint32_t values[] = {0, 1, 15, 16, 17, 36000, 1u << 20};
    for (const std::uint32_t v : values) {
        bits.golomb(v, 4);
        bits.put(v & 0x5, 3);
    }
    bits.word(0xdeadbeef);
    BitReader read(written, 0);
    for (const std::uint32_t v : values) {
        EXPECT_EQ(read.golomb(4, 20), v);
        EXPECT_EQ(read.take(3), v & 0x5);
    }
    EXPECT_TRUE(read.restOfByteEmpty());
    EXPECT_EQ(wordAt(written, read.byte()), 0xdeadbeefu);
    BitReader past(written, written.size() - 1);
    EXPECT_EQ(past.take(9), std::nullopt) << "the bits run out";
    const std::vector<std::uint8_t> zeros(4, 0);
    EXPECT_EQ(BitReader(zeros, 0).golomb(4, 20), std::nullopt) << "no value so long";
}

// A result handed in by a version before this one's pools is marked from the questions
// that version drew: those of its seed, differences below zero among them. (The text is
// one that version wrote.)
TEST(HandIn, AnOlderVersionsResultIsMarkedAsItWasDrawn) {
    const ResultReading read = readOne("resultat=AgJWaSCDAAAABJnBmAEYYYYARgC1UdVn");
    ASSERT_TRUE(read.handIn);
    EXPECT_EQ(read.handIn->drawnAs, DrawnAs::beforePools);
    EXPECT_TRUE(read.handIn->drill.belowZero) << "as every drill then could";
    const auto marked = markResult(*read.handIn);
    ASSERT_TRUE(marked);
    using M = Drill::Missing;
    const std::vector<Drill::Question> asked{
        {Operation::minus, 5, 3, M::second}, {Operation::minus, 5, 9, M::first},
        {Operation::minus, 1, 4, M::first},  {Operation::minus, 2, 1, M::second},
        {Operation::minus, 4, 3, M::first},  {Operation::minus, 7, 9, M::second},
    };
    std::vector<Drill::Question> questions;
    for (const MarkedAnswer& a : marked->answers) {
        questions.push_back(a.question);
    }
    EXPECT_EQ(questions, asked);
    EXPECT_EQ(marked->right, 4);
    // Written again, in this version's layout, it reads as the same result, still marked
    // as it was drawn.
    const std::string again = resultText(*read.handIn);
    EXPECT_TRUE(again.starts_with("resultat=BA")) << again;
    EXPECT_EQ(readOne(again).handIn, read.handIn);
}

// Results in a pasted chat: every one found, in order, whatever stands around them, links
// run together where a text box took the line breaks out, each with its own characters.
TEST(HandIn, EveryResultInAPastedChat) {
    const auto handIn = [](std::string name) {
        HandIn h;
        h.name = std::move(name);
        h.drill = tables({2}, 5);
        h.seed = 77;
        h.answers.assign(5, {std::nullopt, 20});
        return h;
    };
    const std::string ada = resultLink(handIn("Ada"), "https://skola.example/t/");
    const std::string bo = resultLink(handIn("Bo"), "");
    const std::string drill = drillLink(tables({2}, 5), "https://skola.example/t/");
    const std::string chat = "Ada 08:12\n" + ada + "\r\nBo: här! " + bo + ".\n" + drill +
                             " Cy: resultat= (glömde)\n" + ada + ada + bo + " tack";
    const auto found = findResults(chat);
    std::vector<std::string> names;
    for (const FoundResult& f : found) {
        names.push_back(f.reading.handIn ? f.reading.handIn->name : "-");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Bo", "Ada", "Ada", "Bo"}))
        << "\"resultat=\" with nothing after it is no result";
    EXPECT_EQ(found[0].text, found[2].text) << "the same result, the same characters";
    EXPECT_EQ(found[2].text, found[3].text);
    EXPECT_NE(found[0].text, found[1].text);
    EXPECT_TRUE(mentionsResult(chat));
    EXPECT_FALSE(mentionsResult(drill));
    EXPECT_TRUE(findResults("Hej! " + drill).empty());
    // Only what stands as a result's link does is read: someone else's address that asks
    // for "?resultat=", the word alone, or within another word, is none.
    for (const std::string junk :
         {"Se https://sok.example/?resultat= här", "https://sok.example/?resultat=AQJCb0gA",
          "resultat=", "slutresultat=AQJCb0gA", "Mitt resultat=bra!", "&resultat=AQJC"}) {
        EXPECT_TRUE(findResults(junk).empty()) << junk;
        EXPECT_FALSE(mentionsResult(junk)) << junk;
    }
}
