// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/class_results.hpp"

#include "core/number_text.hpp"
#include "core/utf8.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace talsmedja {
namespace {

// A name as one pupil's: spaces around it and letter case aside.
std::u32string pupilKey(std::string_view name) {
    std::u32string key = charactersOf(name);
    while (!key.empty() && key.back() == U' ') {
        key.pop_back();
    }
    std::size_t start = 0;
    while (start < key.size() && key[start] == U' ') {
        ++start;
    }
    key.erase(0, start);
    for (char32_t& c : key) {
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
            c += 0x20;
        }
    }
    return key;
}

// Swedish alphabetical order: a to z, then å, ä, ö; é with e and ü with y, as a class list
// has them.
std::u32string sortKey(std::string_view name) {
    std::u32string key = pupilKey(name);
    for (char32_t& c : key) {
        switch (c) {
        case 0xE5: // å
            c = U'z' + 1;
            break;
        case 0xE4: // ä
        case 0xE6: // æ
            c = U'z' + 2;
            break;
        case 0xF6: // ö
        case 0xF8: // ø
            c = U'z' + 3;
            break;
        case 0xE9: // é
        case 0xE8: // è
            c = U'e';
            break;
        case 0xFC: // ü
            c = U'y';
            break;
        default:
            break;
        }
    }
    return key;
}

TeacherDrill::Fact factOf(const Drill::Question& q) {
    return {q.operation, static_cast<int>(q.first), static_cast<int>(q.second)};
}

// The drill most of `results` answer; of as many, the first read.
const TeacherDrill* mostAnswered(const std::vector<FoundResult>& found) {
    const TeacherDrill* best = nullptr;
    int bestCount = 0;
    for (const FoundResult& f : found) {
        if (!f.reading.handIn) {
            continue;
        }
        const TeacherDrill& drill = f.reading.handIn->drill;
        const auto count = std::count_if(found.begin(), found.end(), [&](const FoundResult& g) {
            return g.reading.handIn && g.reading.handIn->drill == drill;
        });
        if (count > bestCount) {
            best = &drill;
            bestCount = static_cast<int>(count);
        }
    }
    return best;
}

// "Ada: resultatet …" as it shows and as it is said, or "Ett resultat …" without a name.
void tell(ReadReport& report, const std::string& name, std::string_view withName,
          std::string_view without) {
    if (name.empty()) {
        report.shown.emplace_back(without);
        report.said.emplace_back(without);
        return;
    }
    report.shown.push_back(isolated(name) + ": " + std::string(withName));
    report.said.push_back(name + ": " + std::string(withName));
}

// A cell as a spreadsheet reads it as text: in quotes where it holds a semicolon, a
// quote or a line break; after "'" where it would begin a formula (a pupil's name is
// outside input, and "=HYPERLINK(…)" is no name to run).
std::string cell(std::string text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos) {
        text.insert(0, "'");
    }
    if (text.find_first_of(";\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

} // namespace

ReadReport ClassResults::read(std::string_view text) {
    return read(findResults(text));
}

ReadReport ClassResults::read(const std::vector<FoundResult>& found) {
    ReadReport report;
    if (!drill_) {
        if (const TeacherDrill* most = mostAnswered(found)) {
            drill_ = *most;
        }
    }
    std::set<std::string> toldOther;
    for (const FoundResult& f : found) {
        const ResultReading& r = f.reading;
        std::optional<MarkedResult> marked;
        if (r.handIn) {
            marked = markResult(*r.handIn);
        }
        if (r.handIn && !marked) {
            tell(report, r.name, "resultatet går inte ihop med övningen och kunde inte läsas.",
                 "Ett resultat går inte ihop med sin övning och kunde inte läsas.");
            continue;
        }
        if (!r.handIn) {
            if (r.problem == ResultProblem::Newer) {
                tell(report, r.name, "resultatet kommer från en nyare version av Talsmedja.",
                     "Ett resultat kommer från en nyare version av Talsmedja.");
            } else {
                tell(report, r.name, "resultatet är avklippt eller skadat och kunde inte läsas.",
                     "Ett resultat är avklippt eller skadat och kunde inte läsas.");
            }
            continue;
        }
        if (r.handIn->drill != *drill_) {
            if (toldOther.insert(f.text).second) {
                tell(report, r.name, "resultatet gäller en annan övning.",
                     "Ett resultat gäller en annan övning.");
            }
            continue;
        }
        if (std::any_of(results_.begin(), results_.end(),
                        [&](const ClassResult& c) { return c.text == f.text; })) {
            ++report.again;
            continue;
        }
        results_.push_back({f.text, *r.handIn, *marked});
        report.names.push_back(r.handIn->name);
        ++report.read;
    }
    return report;
}

std::vector<PupilRow> ClassResults::pupils() const {
    std::map<std::u32string, PupilRow> byName;
    std::vector<std::u32string> order;
    for (const ClassResult& r : results_) {
        const std::u32string key = pupilKey(r.handIn.name);
        auto [it, added] = byName.try_emplace(key);
        if (added) {
            it->second.name = r.handIn.name;
            order.push_back(key);
        }
        it->second.results.push_back(&r);
    }
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return sortKey(byName[a].name) < sortKey(byName[b].name);
    });
    std::vector<PupilRow> rows;
    for (const auto& key : order) {
        rows.push_back(byName[key]);
    }
    return rows;
}

std::vector<FactRow> ClassResults::facts(int slowTenths) const {
    std::map<TeacherDrill::Fact, FactRow> byFact;
    for (const PupilRow& pupil : pupils()) {
        std::set<TeacherDrill::Fact> missed;
        std::set<TeacherDrill::Fact> slow;
        for (const ClassResult* r : pupil.results) {
            for (const MarkedAnswer& a : r->marked.answers) {
                if (!a.right) {
                    missed.insert(factOf(a.question));
                } else if (a.tenths > slowTenths) {
                    slow.insert(factOf(a.question));
                }
            }
        }
        for (const auto& f : missed) {
            byFact[f].fact = f;
            ++byFact[f].missed;
        }
        for (const auto& f : slow) {
            byFact[f].fact = f;
            ++byFact[f].slow;
        }
    }
    std::vector<FactRow> rows;
    for (const auto& [fact, row] : byFact) {
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const FactRow& a, const FactRow& b) {
        return a.missed != b.missed ? a.missed > b.missed : a.slow > b.slow;
    });
    return rows;
}

std::optional<TeacherDrill> ClassResults::nextDrill() const {
    TeacherDrill next;
    next.numbers = TeacherDrill::Numbers::given;
    for (const FactRow& row : facts(slowTenthsUsually)) {
        if (row.missed > 0 && next.facts.size() < static_cast<std::size_t>(factsMost)) {
            next.facts.push_back(row.fact);
        }
    }
    if (next.facts.empty()) {
        return std::nullopt;
    }
    next.operations = operationsOf(next.facts);
    next.questions = std::clamp(static_cast<int>(next.facts.size()), questionsLeast, questionsMost);
    next.repeatMissed = true;
    // Asked as the class was asked them: for the answer, or for a missing number.
    next.form = drill_ ? drill_->form : TeacherDrill::Form::answer;
    const std::string base = drill_ ? drill_->title : std::string();
    next.title = base.empty()
                     ? std::string("Missade tal")
                     : firstCharacters("Igen: " + base, static_cast<std::size_t>(titleMost));
    return next;
}

std::vector<std::string> pupilCells(const PupilRow& pupil, std::string_view separator) {
    std::vector<std::string> cells{pupil.name, "", "", "", ""};
    for (const ClassResult* r : pupil.results) {
        const std::string figures[] = {
            std::to_string(r->marked.right) + " av " + std::to_string(r->marked.asked),
            std::to_string(r->marked.cameBack),
            secondsText(r->marked.totalTenths, separator),
            secondsText(r->marked.medianTenths, separator),
        };
        for (std::size_t i = 0; i < 4; ++i) {
            cells[i + 1] += (cells[i + 1].empty() ? "" : " / ") + figures[i];
        }
    }
    return cells;
}

std::vector<std::string> factCells(const FactRow& row) {
    return {printedFact(row.fact), std::to_string(row.missed), std::to_string(row.slow)};
}

std::string tenthsText(int tenths, std::string_view separator) {
    return std::to_string(tenths / 10) + std::string(separator) + std::to_string(tenths % 10);
}

std::string secondsText(int tenths, std::string_view separator) {
    return tenthsText(tenths, separator) + " s";
}

std::optional<int> readSlowLimit(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    const auto value = readDecimal(text);
    if (!value || value->mantissa < 0) {
        return std::nullopt;
    }
    // In tenths, exactly: a limit finer than a tenth is none a time is measured in.
    std::int64_t tenths = value->mantissa;
    for (int e = value->exponent + 1; e > 0; --e) {
        if (tenths > 600) {
            return std::nullopt;
        }
        tenths *= 10;
    }
    for (int e = value->exponent + 1; e < 0; ++e) {
        if (tenths % 10 != 0) {
            return std::nullopt;
        }
        tenths /= 10;
    }
    if (tenths < 5 || tenths > 600) {
        return std::nullopt;
    }
    return static_cast<int>(tenths);
}

std::string classTableCsv(const ClassResults& results, int slowTenths) {
    std::string out = "\xEF\xBB\xBF";
    const auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            out += (i ? ";" : "") + cell(cells[i]);
        }
        out += "\r\n";
    };
    // The table's own headers, with its "8 av 10" in two columns a spreadsheet can count.
    line({"Namn", "Rätt", "Antal tal", "Kom tillbaka", "Total tid (s)", "Median (s)",
          "Missade tal"});
    for (const PupilRow& pupil : results.pupils()) {
        for (const ClassResult* r : pupil.results) {
            std::vector<TeacherDrill::Fact> missed;
            for (const MarkedAnswer& a : r->marked.answers) {
                const TeacherDrill::Fact f = factOf(a.question);
                if (!a.right && std::find(missed.begin(), missed.end(), f) == missed.end()) {
                    missed.push_back(f);
                }
            }
            std::string missedText;
            for (const auto& f : missed) {
                missedText += (missedText.empty() ? "" : ", ") + printedFact(f);
            }
            line({pupil.name, std::to_string(r->marked.right), std::to_string(r->marked.asked),
                  std::to_string(r->marked.cameBack), tenthsText(r->marked.totalTenths, ","),
                  tenthsText(r->marked.medianTenths, ","), missedText});
        }
    }
    out += "\r\n";
    line({"Tal", "Fel", "Långsamt"});
    for (const FactRow& row : results.facts(slowTenths)) {
        line({printedFact(row.fact), std::to_string(row.missed), std::to_string(row.slow)});
    }
    return out;
}

} // namespace talsmedja
