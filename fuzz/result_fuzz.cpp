// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The reader of handed-in results, under libFuzzer: any pasted text gives results read or
// told as damaged or newer, never a crash. A result it reads is one a drill could give
// (marked again, or told as not fitting its drill), its link reads back to the same result,
// and a class read from the text keeps no more than it read.
#include "core/class_results.hpp"
#include "core/hand_in.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace talsmedja;

namespace {
void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // As pasted, and as the part after "resultat=" of a link.
    for (const std::string& pasted : {text, "resultat=" + text}) {
        std::size_t read = 0;
        for (const FoundResult& found : findResults(pasted)) {
            require(found.text.size() <= pasted.size());
            if (!found.reading.handIn) {
                continue;
            }
            const HandIn& handIn = *found.reading.handIn;
            require(!problemWith(handIn.drill));
            require(!handIn.name.empty() && handIn.name == found.reading.name);
            const auto again = findResults(resultText(handIn));
            require(again.size() == 1 && again.front().reading.handIn == handIn);
            if (const auto marked = markResult(handIn)) {
                require(marked->right <= marked->asked && marked->asked <= handIn.drill.questions);
                require(marked->answers.size() == handIn.answers.size());
                ++read;
            }
        }
        ClassResults results;
        const ReadReport report = results.read(pasted);
        require(results.size() == static_cast<std::size_t>(report.read));
        require(static_cast<std::size_t>(report.read) <= read);
        require(report.shown.size() == report.said.size());
        for (const PupilRow& row : results.pupils()) {
            require(pupilCells(row, ",").size() == 5);
        }
        (void)classTableCsv(results, slowTenthsUsually);
        (void)results.nextDrill();
    }
    return 0;
}
