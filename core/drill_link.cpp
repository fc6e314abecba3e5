// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drill_link.hpp"

#include "core/codec.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace talsmedja {
namespace {

// The link's version of the drill's text; a link of a later one is a newer program's. A
// drill of given facts is written in version 2, which a program of version 1 tells as a
// newer program's; every other drill still in version 1, which every version reads.
constexpr int linkVersion = 4;
constexpr int factsVersion = 2;
// A drill whose questions may miss a number, or of doubles and halves: version 3.
constexpr int formVersion = 3;
// A drill that subtracts and asks for no difference below zero: version 4. Before it,
// every difference could be below zero, and a link of an older version keeps that meaning
// (a drill that allows one is written in the older version that holds the rest of it).
constexpr int naturalVersion = 4;
constexpr std::string_view teacherAddress = "larare";
constexpr std::string_view classAddress = "klass";
constexpr std::string_view resultAddress = "resultat=";
constexpr std::string_view desktopScheme = "talsmedja:";

struct OperationLetter {
    Operation operation;
    char letter;
};
constexpr std::array<OperationLetter, 4> operationLetters{{
    {Operation::plus, 'p'},
    {Operation::minus, 'm'},
    {Operation::times, 'g'},
    {Operation::dividedBy, 'd'},
}};

struct LevelWord {
    Level level;
    std::string_view word;
};
constexpr std::array<LevelWord, 3> levelWords{{
    {Level::easy, "latt"},
    {Level::medium, "medel"},
    {Level::hard, "svar"},
}};

// A title as a link carries it: letters, digits and "-._~" as they are, a space as "+",
// and every other byte as %XX.
std::string encoded(std::string_view text) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0xf];
        }
    }
    return out;
}

std::optional<std::string> decoded(std::string_view text) {
    const auto digit = [](char c) -> int {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            if (i + 2 >= text.size() || digit(text[i + 1]) < 0 || digit(text[i + 2]) < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// What a part of a link's reading found wrong, or none.
using Problem = std::optional<LinkProblem>;

// A number's problem: one too large for the program is asking too much.
Problem problemOf(Digits read) {
    return read == Digits::ok        ? Problem()
           : read == Digits::tooMuch ? LinkProblem::TooMuch
                                     : LinkProblem::Malformed;
}

// The drill's text as its keys and values, and its version: every key once and known, the
// version one this program reads, the text no longer than a drill's and whole by its check.
using Values = std::map<std::string_view, std::string_view>;
Problem readValues(std::string_view text, Values& values, int& version) {
    for (const std::string_view part : split(text, '&')) {
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos ||
            !values.emplace(part.substr(0, equals), part.substr(equals + 1)).second) {
            return LinkProblem::Malformed;
        }
    }
    if (!values.count("ovning") || readDigits(values["ovning"], version) == Digits::malformed) {
        return LinkProblem::Malformed;
    }
    if (readDigits(values["ovning"], version) == Digits::tooMuch || version > linkVersion) {
        return LinkProblem::Newer;
    }
    if (version < 1) {
        return LinkProblem::Malformed;
    }
    if (text.size() > drillTextLongest) {
        return LinkProblem::TooMuch;
    }
    // The check finds a link cut short or damaged on its way (not one changed on
    // purpose: anyone can work a check out).
    const std::size_t checkAt = text.rfind("&k=");
    if (checkAt == std::string_view::npos ||
        text.substr(checkAt + 3) != drillCheck(text.substr(0, checkAt))) {
        return LinkProblem::Damaged;
    }
    static constexpr std::array<std::string_view, 12> known{"ovning", "rs",    "niva",    "tal",
                                                            "tabell", "givna", "dubbelt", "form",
                                                            "antal",  "igen",  "titel",   "k"};
    for (const auto& [key, value] : values) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            return LinkProblem::Malformed;
        }
    }
    return std::nullopt;
}

// "rs": the operations' letters, each once and in their order.
Problem readOperations(std::string_view letters, TeacherDrill& drill) {
    drill.operations.clear();
    for (const OperationLetter& o : operationLetters) {
        if (letters.find(o.letter) != std::string_view::npos) {
            drill.operations.push_back(o.operation);
        }
    }
    std::string canonical;
    for (const Operation o : drill.operations) {
        canonical += operationLetters[static_cast<std::size_t>(o)].letter;
    }
    return letters.empty() || canonical != letters ? Problem(LinkProblem::Malformed) : Problem();
}

// "tal": "0-10.2-5", the first number's range and the second's.
Problem readRanges(std::string_view text, TeacherDrill& drill) {
    const auto ranges = split(text, '.');
    if (ranges.size() != 2) {
        return LinkProblem::Malformed;
    }
    TeacherDrill::Range* into[] = {&drill.first, &drill.second};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto ends = split(ranges[i], '-');
        if (ends.size() != 2) {
            return LinkProblem::Malformed;
        }
        for (const auto& [end, value] :
             {std::pair{ends[0], &into[i]->from}, std::pair{ends[1], &into[i]->to}}) {
            if (const Problem problem = problemOf(readDigits(end, *value))) {
                return problem;
            }
        }
    }
    return std::nullopt;
}

// "givna": "7g8.12m5", each fact an operand, an operation's letter and an operand, each
// once, as the link is written.
Problem readFacts(std::string_view list, TeacherDrill& drill) {
    if (list.empty()) {
        return LinkProblem::Malformed;
    }
    for (const std::string_view item : split(list, '.')) {
        const std::size_t at = item.find_first_not_of("0123456789");
        const auto letter =
            at == std::string_view::npos
                ? operationLetters.end()
                : std::find_if(operationLetters.begin(), operationLetters.end(),
                               [&](const OperationLetter& o) { return o.letter == item[at]; });
        if (letter == operationLetters.end()) {
            return LinkProblem::Malformed;
        }
        TeacherDrill::Fact fact{letter->operation, 0, 0};
        for (const auto& [digits, value] : {std::pair{item.substr(0, at), &fact.first},
                                            std::pair{item.substr(at + 1), &fact.second}}) {
            if (const Problem problem = problemOf(readDigits(digits, *value))) {
                return problem;
            }
        }
        if (std::find(drill.facts.begin(), drill.facts.end(), fact) != drill.facts.end()) {
            return LinkProblem::Malformed;
        }
        drill.facts.push_back(fact);
    }
    return std::nullopt;
}

// "tabell": "2.5.10".
Problem readTables(std::string_view list, TeacherDrill& drill) {
    if (list.empty()) {
        return LinkProblem::TooMuch; // no table asks for what cannot be
    }
    for (const std::string_view item : split(list, '.')) {
        int table = 0;
        if (const Problem problem = problemOf(readDigits(item, table))) {
            return problem;
        }
        drill.tables.push_back(table);
    }
    return std::nullopt;
}

// The numbers the drill asks with: exactly one kind of them, each kind (and a form of
// question) no older than the version that brought it.
Problem readNumbers(Values& values, int version, TeacherDrill& drill) {
    const int kinds =
        static_cast<int>(values.count("niva") + values.count("tal") + values.count("tabell") +
                         values.count("givna") + values.count("dubbelt"));
    if (kinds != 1 || (values.count("givna") != 0 && version < factsVersion) ||
        ((values.count("dubbelt") != 0 || values.count("form") != 0) && version < formVersion)) {
        return LinkProblem::Malformed;
    }
    if (values.count("niva")) {
        const auto word =
            std::find_if(levelWords.begin(), levelWords.end(),
                         [&](const LevelWord& w) { return w.word == values["niva"]; });
        if (word == levelWords.end()) {
            return LinkProblem::Malformed;
        }
        drill.numbers = TeacherDrill::Numbers::level;
        drill.level = word->level;
        return std::nullopt;
    }
    if (values.count("tal")) {
        drill.numbers = TeacherDrill::Numbers::ranges;
        return readRanges(values["tal"], drill);
    }
    if (values.count("dubbelt")) {
        drill.numbers = TeacherDrill::Numbers::doubles;
        return values["dubbelt"] == "1" ? Problem() : Problem(LinkProblem::Malformed);
    }
    if (values.count("givna")) {
        drill.numbers = TeacherDrill::Numbers::given;
        return readFacts(values["givna"], drill);
    }
    drill.numbers = TeacherDrill::Numbers::tables;
    return readTables(values["tabell"], drill);
}

// What the drill asks besides its operations and numbers: the form of its questions, how
// many, whether missed ones come back, and its title.
Problem readAsking(Values& values, TeacherDrill& drill) {
    if (values.count("form")) {
        if (values["form"] == "t") {
            drill.form = TeacherDrill::Form::missing;
        } else if (values["form"] == "b") {
            drill.form = TeacherDrill::Form::mix;
        } else {
            return LinkProblem::Malformed;
        }
    }
    if (values.count("antal")) {
        if (const Problem problem = problemOf(readDigits(values["antal"], drill.questions))) {
            return problem;
        }
    }
    if (values.count("igen")) {
        if (values["igen"] != "1") {
            return LinkProblem::Malformed;
        }
        drill.repeatMissed = true;
    }
    if (values.count("titel")) {
        // A title is the teacher's words, never the program's: text that is not UTF-8,
        // or that could turn or hide the words around it, is no title.
        const auto title = decoded(values["titel"]);
        if (!title || titleProblem(*title) == TitleProblem::unreadable) {
            return LinkProblem::Malformed;
        }
        drill.title = *title;
    }
    return std::nullopt;
}

bool isWebAddress(std::string_view address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

} // namespace

bool isProgramAddress(std::string_view address) {
    return address.starts_with(desktopScheme) || isWebAddress(address);
}

std::string pageOf(std::string_view address) {
    if (!isWebAddress(address)) {
        return {};
    }
    return std::string(address.substr(0, address.find('#')));
}

std::optional<std::string> problemWithPage(std::string_view page) {
    const bool plain = std::none_of(page.begin(), page.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '#';
    });
    if (page.empty() || (isWebAddress(page) && plain)) {
        return std::nullopt;
    }
    return "Sidans adress ska börja med https:// och inte innehålla mellanslag, eller vara tom "
           "för en länk till skrivbordsprogrammet.";
}

std::string drillText(const TeacherDrill& drill) {
    // The oldest version that holds the drill, so that every program that can play it reads
    // it.
    // (A drill that subtracts and allows a difference below zero says what the older
    // versions mean.)
    const int version = subtracts(drill) && !drill.belowZero ? naturalVersion
                        : drill.form != TeacherDrill::Form::answer ||
                                drill.numbers == TeacherDrill::Numbers::doubles
                            ? formVersion
                        : drill.numbers == TeacherDrill::Numbers::given ? factsVersion
                                                                        : 1;
    std::string text = "ovning=" + std::to_string(version) + "&rs=";
    for (const Operation o : drill.operations) {
        text += operationLetters[static_cast<std::size_t>(o)].letter;
    }
    switch (drill.numbers) {
    case TeacherDrill::Numbers::level:
        text += "&niva=" + std::string(levelWords[static_cast<std::size_t>(drill.level)].word);
        break;
    case TeacherDrill::Numbers::ranges:
        text += "&tal=" + std::to_string(drill.first.from) + "-" + std::to_string(drill.first.to) +
                "." + std::to_string(drill.second.from) + "-" + std::to_string(drill.second.to);
        break;
    case TeacherDrill::Numbers::tables:
        text += "&tabell=";
        for (std::size_t i = 0; i < drill.tables.size(); ++i) {
            text += (i ? "." : "") + std::to_string(drill.tables[i]);
        }
        break;
    case TeacherDrill::Numbers::doubles:
        text += "&dubbelt=1";
        break;
    case TeacherDrill::Numbers::given:
        text += "&givna=";
        for (std::size_t i = 0; i < drill.facts.size(); ++i) {
            const TeacherDrill::Fact& f = drill.facts[i];
            text += (i ? "." : "") + std::to_string(f.first) +
                    operationLetters[static_cast<std::size_t>(f.operation)].letter +
                    std::to_string(f.second);
        }
        break;
    }
    if (drill.form != TeacherDrill::Form::answer) {
        text += drill.form == TeacherDrill::Form::missing ? "&form=t" : "&form=b";
    }
    text += "&antal=" + std::to_string(drill.questions);
    if (drill.repeatMissed) {
        text += "&igen=1";
    }
    if (!drill.title.empty()) {
        text += "&titel=" + encoded(drill.title);
    }
    return text + "&k=" + drillCheck(text);
}

std::string drillLink(const TeacherDrill& drill, std::string_view page) {
    if (page.empty()) {
        return std::string(desktopScheme) + drillText(drill);
    }
    return std::string(page.substr(0, page.find('#'))) + "#" + drillText(drill);
}

std::string drillCheck(std::string_view text) {
    const std::uint32_t hash = fnv1a(text);
    constexpr char hex[] = "0123456789abcdef";
    std::string check;
    for (int shift = 12; shift >= 0; shift -= 4) {
        check += hex[((hash ^ (hash >> 16)) >> shift) & 0xf];
    }
    return check;
}

AddressReading readDrillText(std::string_view text) {
    AddressReading reading;
    reading.asks = AddressReading::Asks::Problem;
    TeacherDrill drill;
    Values values;
    int version = 0;
    Problem problem = readValues(text, values, version);
    problem = problem ? problem : readOperations(values["rs"], drill);
    problem = problem ? problem : readNumbers(values, version, drill);
    problem = problem ? problem : readAsking(values, drill);
    if (!problem && drill.numbers == TeacherDrill::Numbers::given &&
        drill.operations != operationsOf(drill.facts)) {
        problem = LinkProblem::Malformed; // a link names the operations its facts use
    }
    drill.belowZero = version < naturalVersion && subtracts(drill);
    if (!problem && problemWith(drill)) {
        problem = LinkProblem::TooMuch;
    }
    if (problem) {
        reading.problem = *problem;
        return reading;
    }
    reading.asks = AddressReading::Asks::Drill;
    reading.drill = std::move(drill);
    return reading;
}

AddressReading readAddress(std::string_view address) {
    std::string_view text;
    if (address.substr(0, desktopScheme.size()) == desktopScheme) {
        text = address.substr(desktopScheme.size());
    } else if (const std::size_t hash = address.find('#'); hash != std::string_view::npos) {
        text = address.substr(hash + 1);
    }
    if (text.empty()) {
        return {};
    }
    if (text == teacherAddress || text == classAddress) {
        AddressReading reading;
        reading.asks =
            text == classAddress ? AddressReading::Asks::Class : AddressReading::Asks::Teacher;
        return reading;
    }
    if (text.starts_with(resultAddress)) {
        AddressReading reading;
        reading.asks = AddressReading::Asks::Result;
        reading.result = std::string(text);
        return reading;
    }
    return readDrillText(text);
}

} // namespace talsmedja
