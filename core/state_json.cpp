// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/state_json.hpp"

#include "core/forms.hpp"
#include "core/speech.hpp"

namespace talsmedja {
namespace {

std::string_view keyName(KeyAction action) {
    switch (action) {
    case KeyAction::Insert:
        return "insert";
    case KeyAction::Erase:
        return "erase";
    case KeyAction::Mark:
        return "mark";
    case KeyAction::Refuse:
        return "refuse";
    case KeyAction::NotMine:
        break;
    }
    return "notMine";
}

// Writes the members of one object, each after a comma but the first.
class Members {
public:
    explicit Members(std::string& out) : out_(out) { out_ += '{'; }
    ~Members() { out_ += '}'; }
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;

    std::string& key(std::string_view name) {
        out_ += first_ ? "" : ",";
        first_ = false;
        appendJsonString(out_, name);
        out_ += ':';
        return out_;
    }
    void text(std::string_view name, std::string_view value) { appendJsonString(key(name), value); }
    void number(std::string_view name, int value) { key(name) += std::to_string(value); }
    void flag(std::string_view name, bool value) { key(name) += value ? "true" : "false"; }

private:
    std::string& out_;
    bool first_ = true;
};

void appendWindow(std::string& out, const Program& program, WindowKind kind) {
    const WindowState& s = program.state(kind);
    Members window(out);
    window.number("revision", s.revision);
    window.text("title", titleInWords(formOf(kind).caption));
    {
        Members controls(window.key("controls"));
        for (const auto& [name, control] : s.controls) {
            Members c(controls.key(name));
            if (control.text) {
                c.text("text", *control.text);
            }
            if (control.visible) {
                c.flag("visible", *control.visible);
            }
            if (control.enabled) {
                c.flag("enabled", *control.enabled);
            }
            if (control.checked) {
                c.flag("checked", *control.checked);
            }
        }
    }
    window.text("focus", s.focus);
    window.number("focusMoves", s.focusMoves);
    std::string& said = window.key("said");
    said += '[';
    bool first = true;
    for (const Said& one : program.said(kind)) {
        said += first ? "" : ",";
        first = false;
        Members m(said);
        m.text("control", one.control);
        m.text("name", one.name);
        m.text("description", one.description);
    }
    said += ']';
}

} // namespace

void appendJsonString(std::string& out, std::string_view text) {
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

std::string stateJson(const Program& program, int since, const Reply& said,
                      std::optional<KeyAction> key) {
    std::string out;
    {
        Members top(out);
        top.number("revision", program.revision());
        const WindowModel& model = program.windows();
        std::string& windows = top.key("windows");
        windows += '[';
        for (std::size_t i = 0; i < model.stack().size(); ++i) {
            windows += i ? "," : "";
            appendJsonString(windows, nameOf(model.stack()[i]));
        }
        windows += ']';
        if (model.active()) {
            top.text("active", nameOf(*model.active()));
        } else {
            top.key("active") += "null";
        }
        top.flag("ended", program.ended());
        top.number("activations", program.activations());
        {
            Members states(top.key("state"));
            for (const WindowKind kind : model.stack()) {
                if (program.state(kind).revision > since) {
                    appendWindow(states.key(nameOf(kind)), program, kind);
                }
            }
        }
        std::string& spoken = top.key("said");
        spoken += '[';
        for (std::size_t i = 0; i < said.size(); ++i) {
            spoken += i ? "," : "";
            Members m(spoken);
            m.text("window", nameOf(said[i].window));
            m.text("kind", said[i].kind == Spoken::Kind::Opening ? "opening" : "news");
            m.text("words", said[i].words);
        }
        spoken += ']';
        if (key) {
            top.text("key", keyName(*key));
        }
    }
    return out;
}

std::string errorJson(std::string_view message) {
    std::string out = "{\"error\":";
    appendJsonString(out, message);
    out += '}';
    return out;
}

} // namespace talsmedja
