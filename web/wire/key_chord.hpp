// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A key as a web page's keydown tells it, in the words the program takes keys in.
#pragma once

#include "core/answer_keys.hpp"

#include <string_view>

namespace talsmedja {

// The chord a web page's keydown describes: `key` is KeyboardEvent.key, which is one
// character for a key that types one and a name for every other key; `code`, the key's
// place on the keyboard (KeyboardEvent.code), names a key the browser calls
// "Unidentified" (WebKitGTK's Shift+Tab) where it is one that types nothing.
KeyChord webKeyChord(std::string_view key, bool ctrl, bool alt, bool meta, bool shift = false,
                     bool repeat = false, std::string_view code = {});

} // namespace talsmedja
