// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/hand_in.hpp"

#include "core/codec.hpp"
#include "core/drill_link.hpp"
#include "core/number_text.hpp"
#include "core/utf8.hpp"

#include <algorithm>
#include <array>

namespace talsmedja {
namespace {

// The result's layout, byte by byte: its version, then the name (its length in bytes and
// its UTF-8), which every later version keeps where it is, so that a newer program's
// result still names its pupil; then the rest as bits, to the next whole byte; then a
// 32-bit check of everything before it.
// Version 4, the one this program writes, carries the drill as its link's text (its length
// in two bytes, then the text), so that a drill is written one way only and a drill newer
// than this program is told as newer, inside a result as in a link. Versions 1 to 3
// carried the drill as bits of their own, which this program still reads: version 1 and 2
// (the oldest that held the drill) by a program that drew without pools and allowed a
// difference below zero, version 3 drawn from pools.
constexpr int resultVersion = 4;
constexpr int bitsVersionMost = 3;
constexpr std::string_view marker = "resultat=";
constexpr std::string_view desktopScheme = "talsmedja:";
constexpr std::size_t nameBytesMost = 32; // eight characters of four bytes
constexpr std::size_t nameCharactersMost = 8;
constexpr std::size_t newerNameCharactersMost = 32; // what a later version's may be
constexpr int tenthsMost = 36000;                   // an hour
constexpr int timeOrder = 4; // tenths as an exponential Golomb code of this order

// An answer's characters four bits each: the digits, ",", "." and "-".
constexpr std::string_view answerCharacters = "0123456789,.-";

// An answer as a result carries it: as typed where it is short, else as the number it
// reads as, or as a lone "-" where it reads as none (which is wrong whatever was asked,
// as the text it stands for was).
std::string carried(const std::string& typed) {
    if (typed.size() <= static_cast<std::size_t>(answerLongest)) {
        return typed;
    }
    const auto value = readDecimal(typed);
    if (!value) {
        return "-";
    }
    std::string digits = std::to_string(value->mantissa < 0 ? -value->mantissa : value->mantissa);
    if (value->exponent >= 0) {
        digits += std::string(static_cast<std::size_t>(value->exponent), '0');
    } else {
        const auto places = static_cast<std::size_t>(-value->exponent);
        if (digits.size() <= places) {
            digits.insert(0, places - digits.size() + 1, '0');
        }
        digits.insert(digits.size() - places, ",");
    }
    return (value->mantissa < 0 ? "-" : "") + digits;
}

// The expected answer to a question as the program writes it.
std::string expectedText(const Drill::Question& q) {
    return singleToText(Drill::expectedOf(q).value, ",");
}

// Whether `typed` is that, with either separator.
bool isExpectedText(std::string typed, const Drill::Question& q) {
    std::replace(typed.begin(), typed.end(), '.', ',');
    return typed == expectedText(q);
}

// The version of 1 to 3 that a program of its time wrote the drill in, as it was drawn.
int olderVersionFor(const TeacherDrill& drill, DrawnAs drawnAs) {
    if (drawnAs == DrawnAs::fromPools) {
        return 3;
    }
    return drill.form != TeacherDrill::Form::answer ||
                   drill.numbers == TeacherDrill::Numbers::doubles
               ? 2
               : 1;
}

// A drill as versions 1 to 3 carried it, in bits.
std::optional<TeacherDrill> readOlderDrill(BitReader& bits, int version) {
    TeacherDrill drill;
    const auto operations = bits.take(4);
    const auto numbers = bits.take(version >= 2 ? 3 : 2);
    const auto form = version >= 2 ? bits.take(2) : std::optional<std::uint32_t>(0);
    const auto belowZero = version >= 3 ? bits.take(1) : std::optional<std::uint32_t>(0);
    if (!operations || !numbers || !form || !belowZero || *numbers > 4 || *form > 2) {
        return std::nullopt;
    }
    drill.form = static_cast<TeacherDrill::Form>(*form);
    drill.operations.clear();
    for (int o = 0; o < 4; ++o) {
        if ((*operations >> o) & 1u) {
            drill.operations.push_back(static_cast<Operation>(o));
        }
    }
    drill.numbers = static_cast<TeacherDrill::Numbers>(*numbers);
    switch (drill.numbers) {
    case TeacherDrill::Numbers::level: {
        const auto level = bits.take(2);
        if (!level || *level > 2) {
            return std::nullopt;
        }
        drill.level = static_cast<Level>(*level);
        break;
    }
    case TeacherDrill::Numbers::ranges:
        for (int* end :
             {&drill.first.from, &drill.first.to, &drill.second.from, &drill.second.to}) {
            const auto value = bits.take(10);
            if (!value) {
                return std::nullopt;
            }
            *end = static_cast<int>(*value);
        }
        break;
    case TeacherDrill::Numbers::tables: {
        const auto tables = bits.take(tableMost);
        if (!tables) {
            return std::nullopt;
        }
        for (int t = 1; t <= tableMost; ++t) {
            if ((*tables >> (t - 1)) & 1u) {
                drill.tables.push_back(t);
            }
        }
        break;
    }
    case TeacherDrill::Numbers::doubles:
        break;
    case TeacherDrill::Numbers::given: {
        const auto count = bits.take(6);
        if (!count) {
            return std::nullopt;
        }
        for (std::uint32_t i = 0; i < *count; ++i) {
            const auto operation = bits.take(2);
            const auto first = bits.take(10);
            const auto second = bits.take(10);
            if (!operation || !first || !second) {
                return std::nullopt;
            }
            const TeacherDrill::Fact fact{static_cast<Operation>(*operation),
                                          static_cast<int>(*first), static_cast<int>(*second)};
            if (std::find(drill.facts.begin(), drill.facts.end(), fact) != drill.facts.end()) {
                return std::nullopt;
            }
            drill.facts.push_back(fact);
        }
        break;
    }
    }
    const auto questions = bits.take(6);
    const auto repeat = bits.take(1);
    const auto titleBytes = bits.take(8);
    if (!questions || !repeat || !titleBytes) {
        return std::nullopt;
    }
    drill.questions = static_cast<int>(*questions);
    drill.repeatMissed = *repeat != 0;
    for (std::uint32_t i = 0; i < *titleBytes; ++i) {
        const auto c = bits.take(8);
        if (!c) {
            return std::nullopt;
        }
        drill.title += static_cast<char>(*c);
    }
    // Before version 3, a drill that subtracts allowed a difference below zero.
    drill.belowZero = version >= 3 ? *belowZero != 0 : subtracts(drill);
    // Only a drill a teacher could have set: the same limits as a link's.
    if (problemWith(drill)) {
        return std::nullopt;
    }
    return drill;
}

// A name as a result may carry it: 1 to `most` characters of UTF-8 that all show.
bool readableName(std::string_view name, std::size_t most = nameCharactersMost) {
    const auto characters = decodeUtf8(name);
    return characters && !characters->empty() && characters->size() <= most &&
           std::none_of(characters->begin(), characters->end(), isHiddenOrControl);
}

// Whether some first part of `bytes` past the name ends in the check of what comes before
// it, as every version's result ends: a whole result of a version this one cannot read.
bool endsInItsCheck(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t hash = fnvStart;
    for (std::size_t end = 0; end + 4 <= bytes.size(); ++end) {
        if (end >= 3 && wordAt(bytes, end) == hash) {
            return true;
        }
        hash = fnvNext(hash, bytes[end]);
    }
    return false;
}

// A drill as version 4 carries it: its link's text, read as a link's is, and written as this
// program writes it (one result, one text). The drill, or why the result cannot be read.
struct CarriedDrill {
    std::optional<TeacherDrill> drill;
    ResultProblem problem = ResultProblem::Damaged;
};
CarriedDrill readCarriedDrill(BitReader& bits) {
    const auto length = bits.take(16);
    if (!length || *length == 0 || *length > drillTextLongest) {
        return {};
    }
    std::string text;
    for (std::uint32_t i = 0; i < *length; ++i) {
        const auto c = bits.take(8);
        if (!c) {
            return {};
        }
        text += static_cast<char>(*c);
    }
    AddressReading read = readDrillText(text);
    if (read.asks != AddressReading::Asks::Drill) {
        return {std::nullopt,
                read.problem == LinkProblem::Newer ? ResultProblem::Newer : ResultProblem::Damaged};
    }
    if (drillText(read.drill) != text) {
        return {};
    }
    return {std::move(read.drill)};
}

// Reads the result at the start of `run` (base64url characters, which may run on into
// what follows it), and how many of the characters are its own.
std::pair<ResultReading, std::size_t> readResult(std::string_view run) {
    ResultReading reading;
    const std::vector<std::uint8_t> bytes = bytesOfBase64url(run);
    // The name, where it can be read: of a damaged or newer result too. A later version
    // keeps it where this one has it, and may allow a longer one.
    const bool newer = !bytes.empty() && bytes[0] > resultVersion;
    if (bytes.size() >= 2 && bytes.size() >= 2u + bytes[1] &&
        (newer || bytes[1] <= nameBytesMost)) {
        const std::string name(bytes.begin() + 2, bytes.begin() + 2 + bytes[1]);
        if (readableName(name, newer ? newerNameCharactersMost : nameCharactersMost)) {
            reading.name = name;
        }
    }
    if (bytes.empty() || bytes[0] == 0) {
        return {reading, run.size()};
    }
    if (newer) {
        // A later version's, where it reads as one: its pupil's name where every version
        // puts it, or whole by the check every version ends in. Anything else is junk, not
        // news of a new version.
        if (!reading.name.empty() || endsInItsCheck(bytes)) {
            reading.problem = ResultProblem::Newer;
        }
        return {reading, run.size()};
    }
    if (reading.name.empty()) {
        return {reading, run.size()};
    }
    BitReader bits(bytes, 2 + reading.name.size());
    HandIn handIn;
    handIn.name = reading.name;
    const int version = bytes[0];
    std::optional<TeacherDrill> drill;
    if (version > bitsVersionMost) {
        CarriedDrill carried = readCarriedDrill(bits);
        if (!carried.drill) {
            // A drill newer than this program's, in a result that is whole.
            if (carried.problem == ResultProblem::Newer && endsInItsCheck(bytes)) {
                reading.problem = ResultProblem::Newer;
            }
            return {reading, run.size()};
        }
        drill = std::move(carried.drill);
    } else {
        drill = readOlderDrill(bits, version);
    }
    const auto seed = bits.take(32);
    const auto count = bits.take(8);
    const auto cut = bits.take(1);
    const auto before = version > bitsVersionMost ? bits.take(1) : std::optional<std::uint32_t>(0);
    if (!drill || !seed || !count || !cut || !before) {
        return {reading, run.size()};
    }
    if (version > bitsVersionMost) {
        handIn.drawnAs = *before ? DrawnAs::beforePools : DrawnAs::fromPools;
    } else {
        // (Written in the one version that held its drill as drawn: one result, one text.)
        handIn.drawnAs = version >= 3 ? DrawnAs::fromPools : DrawnAs::beforePools;
        if (olderVersionFor(*drill, handIn.drawnAs) != version) {
            return {reading, run.size()};
        }
    }
    handIn.drill = *drill;
    handIn.seed = *seed;
    handIn.cut = *cut != 0;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto asExpected = bits.take(1);
        if (!asExpected) {
            return {reading, run.size()};
        }
        HandIn::Answer answer;
        if (!*asExpected) {
            const auto length = bits.take(6);
            if (!length || *length == 0) {
                return {reading, run.size()};
            }
            std::string typed;
            for (std::uint32_t c = 0; c < *length; ++c) {
                const auto code = bits.take(4);
                if (!code || *code >= answerCharacters.size()) {
                    return {reading, run.size()};
                }
                typed += answerCharacters[*code];
            }
            answer.typed = std::move(typed);
        }
        const auto tenths = bits.golomb(timeOrder, 20); // past any time a result holds
        if (!tenths || *tenths > static_cast<std::uint32_t>(tenthsMost)) {
            return {reading, run.size()};
        }
        answer.tenths = static_cast<int>(*tenths);
        handIn.answers.push_back(std::move(answer));
    }
    if (!bits.restOfByteEmpty()) {
        return {reading, run.size()};
    }
    const std::size_t end = bits.byte();
    if (bytes.size() < end + 4) {
        return {reading, run.size()};
    }
    const std::uint32_t check = fnv1a(bytes, end);
    const std::uint32_t carriedCheck = wordAt(bytes, end);
    // Its own characters: as many as its bytes take, the last one's spare bits clear.
    const std::size_t own = ((end + 4) * 8 + 5) / 6;
    const int spare = static_cast<int>(own * 6 - (end + 4) * 8);
    if (check != carriedCheck || run.size() < own ||
        (base64urlValue(run[own - 1]) & ((1 << spare) - 1)) != 0) {
        return {reading, own};
    }
    reading.handIn = std::move(handIn);
    return {reading, own};
}

bool isAlphabet(char c) {
    return base64urlValue(c) >= 0;
}

} // namespace

HandIn handInOf(std::string_view name, const TeacherDrill& drill, std::uint32_t seed,
                const std::vector<Drill::Answered>& answers) {
    HandIn handIn;
    // A name shows what it says and nothing else, at the teacher's too.
    std::u32string shown = charactersOf(name);
    std::erase_if(shown, isHiddenOrControl);
    if (shown.size() > nameCharactersMost) {
        shown.resize(nameCharactersMost);
    }
    handIn.name = shown.empty() ? std::string("?") : encodeUtf8(shown);
    handIn.drill = drill;
    handIn.seed = seed;
    for (const Drill::Answered& a : answers) {
        if (handIn.answers.size() == static_cast<std::size_t>(answersMost)) {
            handIn.cut = true;
            break;
        }
        HandIn::Answer answer;
        if (!isExpectedText(a.typed, a.question)) {
            answer.typed = carried(a.typed);
        }
        answer.tenths = std::clamp(a.tenths, 0, tenthsMost);
        handIn.answers.push_back(std::move(answer));
    }
    return handIn;
}

std::string resultText(const HandIn& handIn) {
    const std::string drill = drillText(handIn.drill);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(handIn.name.size() + drill.size() + 12 + 2 * handIn.answers.size());
    bytes.push_back(static_cast<std::uint8_t>(resultVersion));
    bytes.push_back(static_cast<std::uint8_t>(handIn.name.size()));
    for (const char c : handIn.name) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    BitWriter bits(bytes);
    bits.put(static_cast<std::uint32_t>(drill.size()), 16);
    for (const char c : drill) {
        bits.put(static_cast<unsigned char>(c), 8);
    }
    bits.put(handIn.seed, 32);
    bits.put(static_cast<std::uint32_t>(handIn.answers.size()), 8);
    bits.put(handIn.cut ? 1 : 0, 1);
    bits.put(handIn.drawnAs == DrawnAs::beforePools ? 1 : 0, 1);
    for (const HandIn::Answer& a : handIn.answers) {
        bits.put(a.typed ? 0 : 1, 1);
        if (a.typed) {
            bits.put(static_cast<std::uint32_t>(a.typed->size()), 6);
            for (const char c : *a.typed) {
                bits.put(static_cast<std::uint32_t>(answerCharacters.find(c)), 4);
            }
        }
        bits.golomb(static_cast<std::uint32_t>(a.tenths), timeOrder);
    }
    bits.word(fnv1a(bytes, bytes.size()));
    return std::string(marker) + base64url(bytes);
}

std::string resultLink(const HandIn& handIn, std::string_view page) {
    if (page.empty()) {
        return std::string(desktopScheme) + resultText(handIn);
    }
    return std::string(page.substr(0, page.find('#'))) + "#" + resultText(handIn);
}

namespace {

// Where a result's marker stands as a result's does: after a page's "#" or after
// "talsmedja:", as the program writes its links, or at the start of what was given (the
// address a program was opened with), with at least its version's byte after it.
// "?resultat=" in someone else's address, or the word in a sentence, is no result.
bool startsAResult(std::string_view text, std::size_t at) {
    const std::size_t after = at + marker.size();
    const bool placed =
        at == 0 || text[at - 1] == '#' || text.substr(0, at).ends_with(desktopScheme);
    return placed && after + 2 <= text.size() && isAlphabet(text[after]) &&
           isAlphabet(text[after + 1]);
}

} // namespace

bool mentionsResult(std::string_view text) {
    for (std::size_t at = text.find(marker); at != std::string_view::npos;
         at = text.find(marker, at + 1)) {
        if (startsAResult(text, at)) {
            return true;
        }
    }
    return false;
}

std::vector<FoundResult> findResults(std::string_view text) {
    std::vector<FoundResult> found;
    for (std::size_t at = text.find(marker); at != std::string_view::npos;
         at = text.find(marker, at)) {
        if (!startsAResult(text, at)) {
            ++at;
            continue;
        }
        at += marker.size();
        std::size_t end = at;
        while (end < text.size() && isAlphabet(text[end])) {
            ++end;
        }
        auto [reading, own] = readResult(text.substr(at, end - at));
        own = std::min(own, end - at);
        found.push_back({std::move(reading), std::string(text.substr(at, own))});
        at += own;
    }
    return found;
}

std::optional<MarkedResult> markResult(const HandIn& handIn) {
    Record record;
    record.name = handIn.name;
    SeededRandom unused(0); // the drill draws from the result's seed alone
    Drill drill(record, unused, &handIn.drill, nullptr, handIn.seed, handIn.drawnAs);
    if (handIn.cut && handIn.answers.size() < static_cast<std::size_t>(answersMost)) {
        return std::nullopt; // cut only where it is full
    }
    MarkedResult marked;
    for (const HandIn::Answer& a : handIn.answers) {
        if (drill.over()) {
            return std::nullopt; // more answers than the drill asked for
        }
        const Drill::Question question = drill.question();
        if (drill.markAnswer(a.typed.value_or(expectedText(question))) == Drill::Mark::Missing) {
            return std::nullopt;
        }
        const Drill::Answered& given = drill.answers().back();
        marked.answers.push_back({question, given.typed, given.right, a.tenths, given.cameBack});
        marked.totalTenths += a.tenths;
    }
    if (!drill.over() && !handIn.cut) {
        return std::nullopt; // the drill was not finished: no pupil hands that in
    }
    marked.asked = record.answeredCount;
    marked.right = record.correctCount;
    marked.cameBack = drill.cameBack();
    if (!marked.answers.empty()) {
        std::vector<int> times;
        for (const MarkedAnswer& a : marked.answers) {
            times.push_back(a.tenths);
        }
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        marked.medianTenths =
            times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle] + 1) / 2;
    }
    return marked;
}

} // namespace talsmedja
