// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's state as JSON text, for a face written in another language (the web
// page's script): what a face draws, and what the pupil's last action made the
// program say, in one answer to that action.
#pragma once

#include "core/answer_keys.hpp"
#include "core/program.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// `text` as a JSON string, quotes included. Text comes from the pupil (a name is
// whatever was typed), so every character JSON does not take as it stands is escaped.
void appendJsonString(std::string& out, std::string_view text);

// {"revision":…,"windows":[…bottom to top…],"active":…|null,"ended":…,"activations":…,
//  "state":{"frmLOGIN":{"revision":…,"title":…,"controls":{"txtNAME":{"text":…,"visible":…,
//  "enabled":…,"checked":…}},"focus":…,"focusMoves":…,"said":[{"control":…,"name":…,
//  "description":…}]}},"said":[{"window":…,"kind":"opening"|"news","words":…}],
//  "key":"insert"|"erase"|"mark"|"refuse"|"notMine"}
// "state" holds only the open windows that changed after revision `since`; "key" is
// there only when `key` is given.
std::string stateJson(const Program& program, int since, const Reply& said,
                      std::optional<KeyAction> key = std::nullopt);

// {"error":…}: a face named a window or control the program does not have.
std::string errorJson(std::string_view message);

} // namespace talsmedja
