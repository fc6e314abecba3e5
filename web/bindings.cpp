// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as a web page's script sees it: the same calls a face makes, with
// windows and controls named by their names, and the whole state a face draws read
// back as one JSON text after each call.
#include "core/answer_keys.hpp"
#include "core/number_text.hpp"
#include "core/placement.hpp"
#include "core/program.hpp"
#include "core/speech.hpp"

#include <emscripten/bind.h>
#include <memory>
#include <string>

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
    explicit WebProgram(const std::string& regionalSeparator)
        : program_(random_, writtenSeparator(regionalSeparator)) {}

    void start() { program_.start(); }
    void clicked(const std::string& window, const std::string& control) {
        if (const auto kind = windowNamed(window)) {
            program_.clicked(*kind, control);
        }
    }
    void typed(const std::string& window, const std::string& box, const std::string& text) {
        if (const auto kind = windowNamed(window)) {
            program_.typed(*kind, box, text);
        }
    }
    void chose(const std::string& window, const std::string& option) {
        if (const auto kind = windowNamed(window)) {
            program_.chose(*kind, option);
        }
    }
    void enterInAnswerBox() { program_.enterInAnswerBox(); }
    void refusedInAnswerBox() { program_.refusedInAnswerBox(); }
    void closedByDesktop(const std::string& window) {
        if (const auto kind = windowNamed(window)) {
            program_.closedByDesktop(*kind);
        }
    }
    void cameBackTo(const std::string& window) {
        if (const auto kind = windowNamed(window)) {
            program_.cameBackTo(*kind);
        }
    }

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

    // A spoken message as it reads: runs of spaces (laid out for the screen) closed up.
    static std::string messageInWordsOf(const std::string& text) { return messageInWords(text); }

    // Where a window of width × height opens in a viewport of that size: "[x,y]".
    static std::string placementOf(const std::string& window, int width, int height,
                                   int viewportWidth, int viewportHeight) {
        const Rect viewport{0, 0, viewportWidth, viewportHeight};
        const Point p = window == "frmTIPS"
                            ? tipPlacement({width, height}, viewport, viewport)
                            : centredPlacement({width, height}, viewport, viewport);
        return "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
    }

    // How much larger than their forms the windows are drawn in a viewport of that size.
    static double windowScaleOf(int largestWidth, int largestHeight, int viewportWidth,
                                int viewportHeight, bool touch) {
        return windowScale({largestWidth, largestHeight}, {viewportWidth, viewportHeight}, touch);
    }

    // The answer box's key table by character code: "insert", "erase", "mark" or
    // "refuse".
    static std::string judgeCharacterOf(int code) {
        switch (judgeCharacter(static_cast<char32_t>(code))) {
        case AnswerKey::Insert:
            return "insert";
        case AnswerKey::Erase:
            return "erase";
        case AnswerKey::Mark:
            return "mark";
        case AnswerKey::Refuse:
            break;
        }
        return "refuse";
    }

    static bool isAnswerTextOf(const std::string& text) { return isAnswerText(text); }

private:
    ClockRandom random_;
    Program program_;
};

} // namespace
} // namespace talsmedja

EMSCRIPTEN_BINDINGS(talsmedja) {
    using talsmedja::WebProgram;
    emscripten::class_<WebProgram>("Program")
        .constructor<const std::string&>()
        .function("start", &WebProgram::start)
        .function("clicked", &WebProgram::clicked)
        .function("typed", &WebProgram::typed)
        .function("chose", &WebProgram::chose)
        .function("enterInAnswerBox", &WebProgram::enterInAnswerBox)
        .function("refusedInAnswerBox", &WebProgram::refusedInAnswerBox)
        .function("closedByDesktop", &WebProgram::closedByDesktop)
        .function("cameBackTo", &WebProgram::cameBackTo)
        .function("state", &WebProgram::state)
        .class_function("messageInWords", &WebProgram::messageInWordsOf)
        .class_function("placement", &WebProgram::placementOf)
        .class_function("windowScale", &WebProgram::windowScaleOf)
        .class_function("judgeCharacter", &WebProgram::judgeCharacterOf)
        .class_function("isAnswerText", &WebProgram::isAnswerTextOf);
}
