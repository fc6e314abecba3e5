// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The class's results (frmKLASS): the teacher reads the pupils' handed-in results in
// (pasted, or their QR codes read), and sees a row for each pupil and the facts the
// class missed or answered slowly; makes the next drill from the misses, saves the table
// or prints it. The results live in this window only: closing it with results not saved
// asks first.
#include "core/windows/class_results.hpp"

#include "core/class_results.hpp"
#include "core/drill_words.hpp"
#include "core/speech.hpp"
#include "core/utf8.hpp"
#include "core/windows/teacher.hpp"

#include <optional>
#include <utility>

namespace talsmedja::windows::classResults {
namespace {

using namespace controls::classResults;

// The class's results while the window holds them, whether they are saved since the last
// was read, and a result from outside to read as the window opens.
struct Results {
    ClassResults results;
    bool unsaved = false;
    std::optional<std::string> toRead;
};

constexpr std::string_view limitProblem =
    "Skriv sekunderna som ett tal från 0,5 till 60, till exempel 3 eller 2,5.";

int slowLimit(const WindowContext& w) {
    return readSlowLimit(w.text(txtGRÄNS)).value_or(slowTenthsUsually);
}

// The tables and what they make possible, as the results now stand.
void showResults(WindowContext& w) {
    const ClassResults& results = w.own<Results>().results;
    std::vector<std::vector<std::string>> pupils;
    for (const PupilRow& row : results.pupils()) {
        pupils.push_back(pupilCells(row, w.separator()));
    }
    std::vector<std::vector<std::string>> facts;
    bool missed = false;
    for (const FactRow& row : results.facts(slowLimit(w))) {
        facts.push_back(factCells(row));
        missed = missed || row.missed > 0;
    }
    w.control(tblELEVER).rows = std::move(pupils);
    w.control(tblTAL).rows = std::move(facts);
    if (const auto& drill = results.drill()) {
        w.control(lblÖVNING).text =
            (drill->title.empty() ? std::string("Lärarens övning")
                                  : "Lärarens övning: " + isolated(drill->title)) +
            ". " + practisedInWords(*drill) + ".";
    }
    w.control(cmbNÄSTA).enabled = missed;
    w.control(cmbSPARA).enabled = !results.empty();
    w.control(cmbSKRIV).enabled = !results.empty();
}

// What a read brought in, as it shows (each on a line of its own) and as it is said.
void tell(WindowContext& w, const ReadReport& report, bool foundAny) {
    std::string shown;
    std::string said;
    const auto add = [&](const std::string& s, const std::string& spoken) {
        shown += (shown.empty() ? "" : "\n") + s;
        said += (said.empty() ? "" : " ") + spoken;
    };
    if (!foundAny) {
        add("Det inklistrade hade ingen resultatlänk.", "Det inklistrade hade ingen resultatlänk.");
    }
    if (report.read == 1) {
        add("Inläst: " + isolated(report.names.front()) + ".",
            "Inläst: " + report.names.front() + ".");
    } else if (report.read > 1) {
        const std::string read = std::to_string(report.read) + " resultat inlästa.";
        add(read, read);
    }
    if (report.again > 0) {
        const std::string again = report.again == 1 && report.read == 0
                                      ? std::string("Resultatet fanns redan.")
                                      : std::to_string(report.again) + " fanns redan.";
        add(again, again);
    }
    for (std::size_t i = 0; i < report.shown.size(); ++i) {
        add(report.shown[i], report.said[i]);
    }
    w.control(lblLÄST).text = shown;
    w.say(WindowKind::classResults, Channel::News, said);
}

void read(WindowContext& w, std::string_view text,
          const std::optional<std::vector<FoundResult>>& found = std::nullopt) {
    Results& own = w.own<Results>();
    const ReadReport report = found ? own.results.read(*found) : own.results.read(text);
    if (report.read > 0) {
        own.unsaved = true;
    }
    tell(w, report, mentionsResult(text));
    showResults(w);
}

void load(WindowContext& w) {
    Results& own = w.own<Results>();
    const auto toRead = std::exchange(own.toRead, std::nullopt);
    own = {};
    w.control(txtGRÄNS).text = std::to_string(slowTenthsUsually / 10);
    showResults(w);
    if (toRead) {
        read(w, *toRead);
    }
}

void changed(WindowContext& w) {
    if (w.changedBox() == txtKLISTRA.name) {
        const std::string text(w.text(txtKLISTRA));
        const std::string_view from = w.changedFrom();
        // Typed by hand, a key at a time, a result is read once it is whole; what arrived
        // at once (a paste, a drop, a code read) is read, and told, whatever it holds.
        const bool byHand = characterCount(text) <= characterCount(from) + 1;
        const auto found = findResults(text);
        const bool whole = std::any_of(found.begin(), found.end(),
                                       [](const FoundResult& f) { return f.reading.handIn; });
        if (text.empty() || (byHand && !whole)) {
            return;
        }
        read(w, text, found);
        w.control(txtKLISTRA).text = "";
        return;
    }
    if (w.changedBox() == txtGRÄNS.name) {
        if (!readSlowLimit(w.text(txtGRÄNS))) {
            w.control(lblLÄST).text = std::string(limitProblem);
        } else if (w.text(lblLÄST) == limitProblem) {
            w.control(lblLÄST).text = "";
        }
        showResults(w);
    }
}

std::vector<Said> says(const WindowContext& w) {
    return {heading(w, fraKLASS, messageInWords(w.text(lblÖVNING)))};
}

// Closing with results not saved asks first.
bool holdsUnsaved(const WindowContext& w) {
    const Results& own = w.own<Results>();
    return w.isOpen(WindowKind::classResults) && own.unsaved && !own.results.empty();
}

bool mayClose(WindowContext& w) {
    if (holdsUnsaved(w)) {
        w.open(WindowKind::unsaved);
        return false;
    }
    return true;
}

// The teacher's window shows the next drill, its link made, ready to share.
void nextDrill(WindowContext& w) {
    if (const auto next = w.own<Results>().results.nextDrill()) {
        teacher::show(w, *next);
    } // (the button is enabled only where there is a miss)
}

constexpr Click clicks[] = {
    on(cmbKODER, [](WindowContext& w) { w.readCodes(txtKLISTRA); }),
    on(cmbNÄSTA, nextDrill),
    on(cmbSPARA,
       [](WindowContext& w) {
           w.save(WindowKind::classResults, "klassens-resultat.csv",
                  classTableCsv(w.own<Results>().results, slowLimit(w)));
       }),
    on(cmbSKRIV, [](WindowContext& w) { w.print(WindowKind::classResults); }),
    on(cmbSTÄNG,
       [](WindowContext& w) {
           if (mayClose(w)) {
               w.close(WindowKind::classResults);
           }
       }),
};

} // namespace

void readIn(WindowContext& w, std::string text) {
    if (w.isOpen(WindowKind::classResults)) {
        read(w, text);
        return;
    }
    w.own<Results>().toRead = std::move(text);
    w.open(WindowKind::classResults);
}

const WindowRules& rules() {
    static const WindowRules rules{
        .load = load,
        .clicks = clicks,
        .changed = changed,
        .says = says,
        .unload = [](WindowContext& w) { w.own<Results>() = {}; },
        .mayClose = mayClose,
        .saved =
            [](WindowContext& w, bool written) {
                if (written) {
                    w.own<Results>().unsaved = false;
                    // Shown under the table as well as said.
                    w.control(lblLÄST).text = "Tabellen är sparad.";
                    w.say(WindowKind::classResults, Channel::News, "Tabellen är sparad.");
                }
            },
        .codesRead =
            [](WindowContext& w, const std::vector<std::string>& codes) {
                if (codes.empty()) {
                    const std::string none = "Ingen QR-kod kunde läsas.";
                    w.control(lblLÄST).text = none;
                    w.say(WindowKind::classResults, Channel::News, none);
                    return;
                }
                std::string text;
                for (const std::string& code : codes) {
                    text += code + "\n";
                }
                read(w, text);
            },
        .holdsUnsaved = holdsUnsaved,
        .arrives = readIn,
    };
    return rules;
}

} // namespace talsmedja::windows::classResults
