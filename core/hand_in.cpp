// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/hand_in.hpp"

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
// Version 2 holds what version 1 does and a drill's form of question and its doubles and
// halves. Version 3 holds what version 2 does and whether a difference may be below zero,
// and is the result of a drill drawn from its pools: the program writes nothing else. A
// result of version 1 or 2 was written in the oldest version that held its drill, by a
// program that drew without pools, and allowed a difference below zero.
constexpr int resultVersion = 3;
constexpr std::string_view marker = "resultat=";
constexpr std::string_view desktopScheme = "talsmedja:";
constexpr std::size_t nameBytesMost = 32; // eight characters of four bytes
constexpr std::size_t nameCharactersMost = 8;
constexpr std::size_t newerNameCharactersMost = 32; // what a later version's may be
constexpr int tenthsMost = 36000;                   // an hour
constexpr int timeOrder = 4; // tenths as an exponential Golomb code of this order

std::uint32_t checkOf(const std::vector<std::uint8_t>& bytes, std::size_t end) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (std::size_t i = 0; i < end; ++i) {
        hash = (hash ^ bytes[i]) * 16777619u;
    }
    return hash;
}

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if (used_ == 0) {
                bytes_.push_back(0);
            }
            if ((value >> i) & 1u) {
                bytes_.back() |= static_cast<std::uint8_t>(0x80u >> used_);
            }
            used_ = (used_ + 1) % 8;
        }
    }
    // 0 1 2 … as 5, 5, …, 7, … bits: the short times pupils take cost the least.
    void golomb(std::uint32_t value) {
        const std::uint32_t shifted = value + (1u << timeOrder);
        int length = 0;
        while ((shifted >> length) > 1) {
            ++length;
        }
        put(0, length - timeOrder);
        put(shifted, length + 1);
    }

private:
    std::vector<std::uint8_t>& bytes_;
    int used_ = 0; // bits of the last byte written
};

class BitReader {
public:
    BitReader(const std::vector<std::uint8_t>& bytes, std::size_t from)
        : bytes_(bytes), at_(from * 8) {}
    // None once the bits run out: the result was cut short.
    std::optional<std::uint32_t> take(int bits) {
        std::uint32_t value = 0;
        for (int i = 0; i < bits; ++i) {
            if (at_ / 8 >= bytes_.size()) {
                return std::nullopt;
            }
            value = (value << 1) | ((bytes_[at_ / 8] >> (7 - at_ % 8)) & 1u);
            ++at_;
        }
        return value;
    }
    std::optional<std::uint32_t> golomb() {
        int zeros = 0;
        for (;;) {
            const auto bit = take(1);
            if (!bit) {
                return std::nullopt;
            }
            if (*bit) {
                break;
            }
            if (++zeros > 20) {
                return std::nullopt; // past any time a result holds
            }
        }
        const auto rest = take(zeros + timeOrder);
        if (!rest) {
            return std::nullopt;
        }
        return ((1u << (zeros + timeOrder)) | *rest) - (1u << timeOrder);
    }
    // The rest of the last byte, which must be nothing; and where the next byte begins.
    bool restOfByteEmpty() {
        while (at_ % 8 != 0) {
            if (take(1).value_or(1) != 0) {
                return false;
            }
        }
        return true;
    }
    std::size_t byte() const { return at_ / 8; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
};

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Each character's six bits, or -1 for one not of the alphabet: looked up, as a pasted
// chat's every character is.
constexpr std::array<std::int8_t, 256> sextets = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}();

int sextet(char c) {
    return sextets[static_cast<unsigned char>(c)];
}

std::string base64url(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += alphabet[(buffer >> bits) & 0x3f];
        }
    }
    if (bits > 0) {
        out += alphabet[(buffer << (6 - bits)) & 0x3f];
    }
    return out;
}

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

// The version that holds the drill, as it was drawn.
int versionFor(const TeacherDrill& drill, DrawnAs drawnAs) {
    if (drawnAs == DrawnAs::fromPools) {
        return 3;
    }
    return drill.form != TeacherDrill::Form::answer ||
                   drill.numbers == TeacherDrill::Numbers::doubles
               ? 2
               : 1;
}

void writeDrill(BitWriter& bits, const TeacherDrill& drill, int version) {
    std::uint32_t operations = 0;
    for (const Operation o : drill.operations) {
        operations |= 1u << static_cast<int>(o);
    }
    bits.put(operations, 4);
    bits.put(static_cast<std::uint32_t>(drill.numbers), version >= 2 ? 3 : 2);
    if (version >= 2) {
        bits.put(static_cast<std::uint32_t>(drill.form), 2);
    }
    if (version >= 3) {
        bits.put(drill.belowZero ? 1 : 0, 1);
    }
    switch (drill.numbers) {
    case TeacherDrill::Numbers::level:
        bits.put(static_cast<std::uint32_t>(drill.level), 2);
        break;
    case TeacherDrill::Numbers::ranges:
        for (const int end :
             {drill.first.from, drill.first.to, drill.second.from, drill.second.to}) {
            bits.put(static_cast<std::uint32_t>(end), 10);
        }
        break;
    case TeacherDrill::Numbers::tables: {
        std::uint32_t tables = 0;
        for (const int t : drill.tables) {
            tables |= 1u << (t - 1);
        }
        bits.put(tables, tableMost);
        break;
    }
    case TeacherDrill::Numbers::doubles:
        break;
    case TeacherDrill::Numbers::given:
        bits.put(static_cast<std::uint32_t>(drill.facts.size()), 6);
        for (const TeacherDrill::Fact& f : drill.facts) {
            bits.put(static_cast<std::uint32_t>(f.operation), 2);
            bits.put(static_cast<std::uint32_t>(f.first), 10);
            bits.put(static_cast<std::uint32_t>(f.second), 10);
        }
        break;
    }
    bits.put(static_cast<std::uint32_t>(drill.questions), 6);
    bits.put(drill.repeatMissed ? 1 : 0, 1);
    bits.put(static_cast<std::uint32_t>(drill.title.size()), 8);
    for (const char c : drill.title) {
        bits.put(static_cast<unsigned char>(c), 8);
    }
}

std::optional<TeacherDrill> readDrill(BitReader& bits, int version) {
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
    std::uint32_t hash = 2166136261u;
    for (std::size_t end = 0; end + 4 <= bytes.size(); ++end) {
        const std::uint32_t carried = (std::uint32_t{bytes[end]} << 24) |
                                      (std::uint32_t{bytes[end + 1]} << 16) |
                                      (std::uint32_t{bytes[end + 2]} << 8) | bytes[end + 3];
        if (end >= 3 && carried == hash) {
            return true;
        }
        hash = (hash ^ bytes[end]) * 16777619u;
    }
    return false;
}

// The bytes that `text` (base64url characters, as many as there are) stands for, and
// whether its last character's spare bits are clear.
std::vector<std::uint8_t> bytesOf(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        buffer = (buffer << 6) | static_cast<std::uint32_t>(sextet(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
    }
    return bytes;
}

// Reads the result at the start of `run` (base64url characters, which may run on into
// what follows it), and how many of the characters are its own.
std::pair<ResultReading, std::size_t> readResult(std::string_view run) {
    ResultReading reading;
    const std::vector<std::uint8_t> bytes = bytesOf(run);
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
    const auto drill = readDrill(bits, bytes[0]);
    const auto seed = bits.take(32);
    const auto count = bits.take(8);
    const auto cut = bits.take(1);
    // (Written in the one version that holds its drill as drawn: one result, one text.)
    handIn.drawnAs = bytes[0] >= 3 ? DrawnAs::fromPools : DrawnAs::beforePools;
    if (!drill || !seed || !count || !cut || versionFor(*drill, handIn.drawnAs) != bytes[0]) {
        return {reading, run.size()};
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
        const auto tenths = bits.golomb();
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
    const std::uint32_t check = checkOf(bytes, end);
    const std::uint32_t carriedCheck = (std::uint32_t{bytes[end]} << 24) |
                                       (std::uint32_t{bytes[end + 1]} << 16) |
                                       (std::uint32_t{bytes[end + 2]} << 8) | bytes[end + 3];
    // Its own characters: as many as its bytes take, the last one's spare bits clear.
    const std::size_t own = ((end + 4) * 8 + 5) / 6;
    const int spare = static_cast<int>(own * 6 - (end + 4) * 8);
    if (check != carriedCheck || run.size() < own ||
        (sextet(run[own - 1]) & ((1 << spare) - 1)) != 0) {
        return {reading, own};
    }
    reading.handIn = std::move(handIn);
    return {reading, own};
}

bool isAlphabet(char c) {
    return sextet(c) >= 0;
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
    std::vector<std::uint8_t> bytes;
    bytes.reserve(handIn.name.size() + 2 + 8 * handIn.answers.size() + handIn.drill.title.size());
    const int version = versionFor(handIn.drill, handIn.drawnAs);
    bytes.push_back(static_cast<std::uint8_t>(version));
    bytes.push_back(static_cast<std::uint8_t>(handIn.name.size()));
    for (const char c : handIn.name) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    BitWriter bits(bytes);
    writeDrill(bits, handIn.drill, version);
    bits.put(handIn.seed, 32);
    bits.put(static_cast<std::uint32_t>(handIn.answers.size()), 8);
    bits.put(handIn.cut ? 1 : 0, 1);
    for (const HandIn::Answer& a : handIn.answers) {
        bits.put(a.typed ? 0 : 1, 1);
        if (a.typed) {
            bits.put(static_cast<std::uint32_t>(a.typed->size()), 6);
            for (const char c : *a.typed) {
                bits.put(static_cast<std::uint32_t>(answerCharacters.find(c)), 4);
            }
        }
        bits.golomb(static_cast<std::uint32_t>(a.tenths));
    }
    const std::uint32_t check = checkOf(bytes, bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(check >> shift));
    }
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
