// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as a web page's script sees it: the same calls a face makes, with
// windows and controls named by their names, and the whole state a face draws read
// back as one JSON text after each call. The calls are plain C functions (texts in as
// UTF-8 with their lengths, texts out as UTF-8 that stays valid until the next call);
// program.js wraps them in the Program class a page uses. A plain interface keeps the
// page's script small and quick to start, which a binding library would not.
#include "core/answer_keys.hpp"
#include "core/number_text.hpp"
#include "core/placement.hpp"
#include "core/program.hpp"
#include "core/speech.hpp"

#include <emscripten/emscripten.h>
#include <string>
#include <string_view>

namespace talsmedja {
namespace {

// JSON text of `text`; the pupil's name is whatever was typed, so every character
// that JSON does not take as it is is escaped.
void quote(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xf];
                out += hex[c & 0xf];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

class WebProgram {
public:
    // `regionalSeparator` is the browser's decimal separator (Intl.NumberFormat).
    explicit WebProgram(std::string_view regionalSeparator)
        : program_(random_, writtenSeparator(regionalSeparator)) {}

    Program& program() { return program_; }

    // {"windows":[…bottom to top…],"active":…,"ended":…,"activations":…,
    //  "state":{"frmLOGIN":{"controls":{…},"focus":…,"focusMoves":…,"said":[…]}},
    //  "announcements":[…]}
    std::string state() {
        std::string out = "{\"windows\":[";
        const WindowModel& model = program_.windows();
        for (std::size_t i = 0; i < model.stack().size(); ++i) {
            out += i ? "," : "";
            quote(out, nameOf(model.stack()[i]));
        }
        out += "],\"active\":";
        if (model.active()) {
            quote(out, nameOf(*model.active()));
        } else {
            out += "null";
        }
        out += ",\"ended\":";
        out += program_.ended() ? "true" : "false";
        out += ",\"activations\":" + std::to_string(program_.activations());
        out += ",\"state\":{";
        bool firstWindow = true;
        for (const WindowKind kind : model.stack()) {
            out += firstWindow ? "" : ",";
            firstWindow = false;
            quote(out, nameOf(kind));
            const WindowState& s = program_.state(kind);
            out += ":{\"controls\":{";
            bool firstControl = true;
            for (const auto& [name, control] : s.controls) {
                out += firstControl ? "" : ",";
                firstControl = false;
                quote(out, name);
                out += ":{";
                std::string fields;
                const auto flag = [&](const char* key, const std::optional<bool>& value) {
                    if (value) {
                        fields += std::string(fields.empty() ? "" : ",") + "\"" + key +
                                  "\":" + (*value ? "true" : "false");
                    }
                };
                if (control.text) {
                    fields += "\"text\":";
                    quote(fields, *control.text);
                }
                flag("visible", control.visible);
                flag("enabled", control.enabled);
                flag("checked", control.checked);
                out += fields + "}";
            }
            out += "},\"focus\":";
            quote(out, s.focus);
            out += ",\"focusMoves\":" + std::to_string(s.focusMoves) + ",\"said\":[";
            bool firstSaid = true;
            for (const Said& said : program_.said(kind)) {
                out += firstSaid ? "{" : ",{";
                firstSaid = false;
                out += "\"control\":";
                quote(out, said.control);
                out += ",\"before\":";
                quote(out, said.before);
                out += ",\"after\":";
                quote(out, said.after);
                out += ",\"afterLabel\":";
                quote(out, said.afterLabel);
                out += ",\"name\":";
                if (said.name) {
                    quote(out, *said.name);
                } else {
                    out += "null";
                }
                out += ",\"description\":";
                quote(out, said.description);
                out += "}";
            }
            out += "]}";
        }
        out += "},\"announcements\":[";
        bool firstNews = true;
        for (const auto& [kind, words] : program_.takeAnnouncements()) {
            out += firstNews ? "" : ",";
            firstNews = false;
            quote(out, words);
        }
        out += "]}";
        return out;
    }

private:
    ClockRandom random_;
    Program program_;
};

std::string_view text(const char* at, int length) {
    return {at, static_cast<std::size_t>(length)};
}

// Calls `handle` with the window named (ignored when no window has that name).
template <typename Handle> void inWindow(const char* at, int length, Handle handle) {
    if (const auto kind = windowNamed(text(at, length))) {
        handle(*kind);
    }
}

// The text a call returns, valid until the next call that returns one.
const char* answer(std::string value) {
    static std::string kept;
    kept = std::move(value);
    return kept.c_str();
}

} // namespace
} // namespace talsmedja

using talsmedja::WebProgram;

extern "C" {

EMSCRIPTEN_KEEPALIVE WebProgram* talsmedja_new(const char* separator, int length) {
    return new WebProgram(talsmedja::text(separator, length));
}

EMSCRIPTEN_KEEPALIVE void talsmedja_delete(WebProgram* web) {
    delete web;
}

EMSCRIPTEN_KEEPALIVE void talsmedja_start(WebProgram* web) {
    web->program().start();
}

EMSCRIPTEN_KEEPALIVE void talsmedja_clicked(WebProgram* web, const char* window, int windowLength,
                                            const char* control, int controlLength) {
    talsmedja::inWindow(window, windowLength, [&](talsmedja::WindowKind kind) {
        web->program().clicked(kind, talsmedja::text(control, controlLength));
    });
}

EMSCRIPTEN_KEEPALIVE void talsmedja_typed(WebProgram* web, const char* window, int windowLength,
                                          const char* box, int boxLength, const char* typed,
                                          int typedLength) {
    talsmedja::inWindow(window, windowLength, [&](talsmedja::WindowKind kind) {
        web->program().typed(kind, talsmedja::text(box, boxLength),
                             std::string(talsmedja::text(typed, typedLength)));
    });
}

EMSCRIPTEN_KEEPALIVE void talsmedja_chose(WebProgram* web, const char* window, int windowLength,
                                          const char* option, int optionLength) {
    talsmedja::inWindow(window, windowLength, [&](talsmedja::WindowKind kind) {
        web->program().chose(kind, talsmedja::text(option, optionLength));
    });
}

EMSCRIPTEN_KEEPALIVE void talsmedja_enter_in_answer_box(WebProgram* web) {
    web->program().enterInAnswerBox();
}

EMSCRIPTEN_KEEPALIVE void talsmedja_refused_in_answer_box(WebProgram* web) {
    web->program().refusedInAnswerBox();
}

EMSCRIPTEN_KEEPALIVE void talsmedja_closed_by_desktop(WebProgram* web, const char* window,
                                                      int windowLength) {
    talsmedja::inWindow(window, windowLength,
                        [&](talsmedja::WindowKind kind) { web->program().closedByDesktop(kind); });
}

EMSCRIPTEN_KEEPALIVE void talsmedja_came_back_to(WebProgram* web, const char* window,
                                                 int windowLength) {
    talsmedja::inWindow(window, windowLength,
                        [&](talsmedja::WindowKind kind) { web->program().cameBackTo(kind); });
}

// {"windows":[…],"active":…,"ended":…,"activations":…,"state":{…},"announcements":[…]}
EMSCRIPTEN_KEEPALIVE const char* talsmedja_state(WebProgram* web) {
    return talsmedja::answer(web->state());
}

// A spoken message as it reads: runs of spaces (laid out for the screen) closed up.
EMSCRIPTEN_KEEPALIVE const char* talsmedja_message_in_words(const char* message, int length) {
    return talsmedja::answer(talsmedja::messageInWords(talsmedja::text(message, length)));
}

// Where a window of width × height opens in a viewport of that size: "[x,y]".
EMSCRIPTEN_KEEPALIVE const char* talsmedja_placement(const char* window, int windowLength, int width,
                                                     int height, int viewportWidth,
                                                     int viewportHeight) {
    using namespace talsmedja;
    const Rect viewport{0, 0, viewportWidth, viewportHeight};
    const Point p = text(window, windowLength) == "frmTIPS"
                        ? tipPlacement({width, height}, viewport, viewport)
                        : centredPlacement({width, height}, viewport, viewport);
    return answer("[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]");
}

// How much larger than their forms the windows are drawn in a viewport of that size.
EMSCRIPTEN_KEEPALIVE double talsmedja_window_scale(int largestWidth, int largestHeight,
                                                   int viewportWidth, int viewportHeight,
                                                   int touch) {
    return talsmedja::windowScale({largestWidth, largestHeight}, {viewportWidth, viewportHeight},
                                  touch != 0);
}

// The answer box's key table by character code: "insert", "erase", "mark" or "refuse".
EMSCRIPTEN_KEEPALIVE const char* talsmedja_judge_character(int code) {
    switch (talsmedja::judgeCharacter(static_cast<char32_t>(code))) {
    case talsmedja::AnswerKey::Insert:
        return "insert";
    case talsmedja::AnswerKey::Erase:
        return "erase";
    case talsmedja::AnswerKey::Mark:
        return "mark";
    case talsmedja::AnswerKey::Refuse:
        break;
    }
    return "refuse";
}

EMSCRIPTEN_KEEPALIVE int talsmedja_is_answer_text(const char* typed, int length) {
    return talsmedja::isAnswerText(talsmedja::text(typed, length)) ? 1 : 0;
}

} // extern "C"
