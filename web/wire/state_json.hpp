// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's state as JSON text, for a face written in another language (the web
// page's script): what a face draws, and what the pupil's last action has the face do,
// in one answer to that action.
#pragma once

#include "core/program.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace talsmedja {

// `text` as a JSON string, quotes included. Text comes from the pupil (a name is
// whatever was typed), so every character JSON does not take as it stands is escaped.
void appendJsonString(std::string& out, std::string_view text);

// {"revision":…,"windows":[…bottom to top…],"active":…|null,"ended":…,"unsaved":…,
//  "state":{WINDOW:{"revision":…,"title":…,"spokenTitle":…,"controls":{CONTROL:
//  {"text":…,"visible":…,"enabled":…,"checked":…,"rows":[[…]],"cell":[ROW,COLUMN],
//  "points":…,"line":…}},"focus":…,"said":[{"control":…,"name":…,"description":…}]}},
//  "effects":[{"do":NAME,"window":…, and the fields its entry in effect_wire.hpp names}],
//  "key":"toolkit"|"erase"|"handled"}
// "state" holds only the open windows that changed after revision `since`, and of each
// control only what the program has set; "key" is there only when `key` is given.
std::string stateJson(const Program& program, int since, const Effects& effects,
                      std::optional<KeyOutcome> key = std::nullopt);

// {"error":…}: a face named a window or control the program does not have.
std::string errorJson(std::string_view message);

} // namespace talsmedja
