// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The reader of a teacher's drill's link, under libFuzzer: any address either asks for
// nothing, the teacher's window or a drill, or gives a reason it cannot be read. A drill
// it reads is one a teacher could set, and its link reads back to the same drill.
#include "core/drill_link.hpp"
#include "core/drill_words.hpp"
#include "core/teacher_drill.hpp"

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
    for (const std::string& address :
         {"talsmedja:" + text, "https://skola.example/#" + text, text}) {
        const AddressReading read = readAddress(address);
        if (read.asks == AddressReading::Asks::Drill) {
            require(!problemWith(read.drill));
            const AddressReading again = readAddress(drillLink(read.drill, ""));
            require(again.asks == AddressReading::Asks::Drill && again.drill == read.drill);
            require(!practisedInWords(read.drill).empty());
        }
    }
    return 0;
}
