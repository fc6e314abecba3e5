// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of a window fitted to its control as the window now stands: a label's
// wrapped in its box, clear of the buttons of its frame that lie over it; an option's or
// a check box's beside its indicator; a button's between its bevels.
#pragma once

#include "core/control_store.hpp"
#include "core/text_fit.hpp"

#include <string_view>
#include <vector>

namespace talsmedja {

// How the control's text fits it now: the size it is drawn at, and whether it shows
// whole there.
FittedText fittedIn(const ControlStore& store, WindowKind window, std::string_view control);

// The size of every text in the windows `open` that changed after revision `since`, set
// where it differs from what is set (every label's, so that a face draws its lines at
// the height that goes with it).
void fitTexts(ControlStore& store, const std::vector<WindowKind>& open, int since);

} // namespace talsmedja
