// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/wire/state_json.hpp"

#include "core/text_fit.hpp"
#include "web/wire/effect_wire.hpp"

#include <cmath>

namespace talsmedja {
namespace {

// Writes JSON in the order it is built. Every object and array is written by one call
// that opens it, writes what its callback writes, and closes it when the callback
// returns, so that brackets always pair; the comma before every member but the first
// is the writer's to put.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    template <typename Body> void object(Body body) { nested('{', '}', body); }
    template <typename Body> void array(Body body) { nested('[', ']', body); }

    // A member's name, inside an object; its value follows.
    Writer& key(std::string_view name) {
        item();
        appendJsonString(out_, name);
        out_ += ':';
        named_ = true;
        return *this;
    }
    void text(std::string_view value) {
        item();
        appendJsonString(out_, value);
    }
    void number(int value) {
        item();
        out_ += std::to_string(value);
    }
    // A number to two decimals, as the program's sizes in points are ("7.75"). (Not by
    // printf, which would bring its whole formatter into the pupil's module.)
    void decimal(double value) {
        item();
        const long long hundredths = std::llround(std::fabs(value) * 100);
        if (value < 0 && hundredths != 0) {
            out_ += '-';
        }
        out_ += std::to_string(hundredths / 100);
        out_ += '.';
        out_ += static_cast<char>('0' + hundredths % 100 / 10);
        out_ += static_cast<char>('0' + hundredths % 10);
    }
    void flag(bool value) {
        item();
        out_ += value ? "true" : "false";
    }
    void null() {
        item();
        out_ += "null";
    }

private:
    template <typename Body> void nested(char open, char close, Body body) {
        item();
        out_ += open;
        first_ = true;
        body();
        out_ += close;
        first_ = false;
    }
    // Before a value: a comma unless it is the first in its object or array, or the
    // value of a name just written.
    void item() {
        if (named_) {
            named_ = false;
            return;
        }
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
    }

    std::string& out_;
    bool first_ = true;
    bool named_ = false;
};

std::string_view keyName(KeyOutcome outcome) {
    switch (outcome) {
    case KeyOutcome::Erase:
        return "erase";
    case KeyOutcome::Handled:
        return "handled";
    case KeyOutcome::Toolkit:
        break;
    }
    return "toolkit";
}

std::string_view channelName(Channel channel) {
    switch (channel) {
    case Channel::Opening:
        return "opening";
    case Channel::Behind:
        return "behind";
    case Channel::News:
        break;
    }
    return "news";
}

void writeWindow(Writer& json, const Program& program, WindowKind kind) {
    const WindowState& s = program.state(kind);
    json.object([&] {
        json.key("revision").number(s.revision);
        json.key("title").text(program.title(kind));
        json.key("spokenTitle").text(program.spokenTitle(kind));
        json.key("controls").object([&] {
            for (const auto& entry : s.controls) {
                const Control& control = entry.second; // (a lambda takes no structured binding)
                json.key(entry.first).object([&] {
                    if (control.text) {
                        json.key("text").text(*control.text);
                    }
                    if (control.visible) {
                        json.key("visible").flag(*control.visible);
                    }
                    if (control.enabled) {
                        json.key("enabled").flag(*control.enabled);
                    }
                    if (control.checked) {
                        json.key("checked").flag(*control.checked);
                    }
                    if (control.rows) {
                        json.key("rows").array([&] {
                            for (const auto& row : *control.rows) {
                                json.array([&] {
                                    for (const std::string& cell : row) {
                                        json.text(cell);
                                    }
                                });
                            }
                        });
                    }
                    if (control.cell) {
                        // The cell of the rows the keyboard stands on: [row, column].
                        json.key("cell").array([&] {
                            json.number(control.cell->row);
                            json.number(control.cell->column);
                        });
                    }
                    if (control.points) {
                        // The size the text is drawn at, and the height of its lines.
                        json.key("points").decimal(*control.points);
                        json.key("line").number(lineHeightOf(*control.points));
                    }
                });
            }
        });
        json.key("focus").text(s.focus);
        json.key("said").array([&] {
            for (const Said& one : program.said(kind)) {
                json.object([&] {
                    json.key("control").text(one.control);
                    json.key("name").text(one.name);
                    json.key("description").text(one.description);
                });
            }
        });
    });
}

// A sheet, as a PrintSheet effect carries it.
void writeSheet(Writer& json, const Sheet& sheet) {
    json.object([&] {
        for (const auto& [name, value] :
             {std::pair{"title", &sheet.title}, std::pair{"about", &sheet.about},
              std::pair{"name", &sheet.name}, std::pair{"link", &sheet.link},
              std::pair{"scan", &sheet.scan}, std::pair{"keyTitle", &sheet.keyTitle}}) {
            json.key(name).text(*value);
        }
        // (A structured binding is no lambda's to capture in C++20.)
        for (const auto& named :
             {std::pair{"questions", &sheet.questions}, std::pair{"key", &sheet.key}}) {
            json.key(named.first).array([&] {
                for (const std::string& line : *named.second) {
                    json.text(line);
                }
            });
        }
        json.key("points").decimal(sheet.points);
        json.key("spacing").decimal(sheet.spacing);
    });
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

std::string stateJson(const Program& program, int since, const Effects& effects,
                      std::optional<KeyOutcome> key) {
    std::string out;
    Writer json(out);
    json.object([&] {
        json.key("revision").number(program.revision());
        const WindowModel& model = program.windows();
        json.key("windows").array([&] {
            for (const WindowKind kind : model.stack()) {
                json.text(nameOf(kind));
            }
        });
        if (model.active()) {
            json.key("active").text(nameOf(*model.active()));
        } else {
            json.key("active").null();
        }
        json.key("ended").flag(program.ended());
        json.key("unsaved").flag(program.holdsUnsaved());
        json.key("state").object([&] {
            for (const WindowKind kind : model.stack()) {
                if (program.state(kind).revision > since) {
                    writeWindow(json.key(nameOf(kind)), program, kind);
                }
            }
        });
        json.key("effects").array([&] {
            for (const Effect& effect : effects) {
                json.object([&] {
                    const EffectWire& wire = wireOf(effect.kind);
                    json.key("do").text(wire.name);
                    json.key("window").text(nameOf(effect.window));
                    const auto carries = [&](EffectField field) {
                        return (wire.fields & unsigned(field)) != 0;
                    };
                    if (carries(EffectField::control)) {
                        json.key("control").text(effect.control);
                    }
                    if (carries(EffectField::channel)) {
                        json.key("channel").text(channelName(effect.channel));
                    }
                    if (carries(EffectField::words)) {
                        json.key("words").text(effect.words);
                    }
                    if (carries(EffectField::file)) {
                        json.key("file").text(effect.file);
                    }
                    if (carries(EffectField::selects) && effect.selects) {
                        json.key("selects").flag(true);
                    }
                    if (carries(EffectField::sheet) && effect.sheet) {
                        writeSheet(json.key("sheet"), *effect.sheet);
                    }
                });
            }
        });
        if (key) {
            json.key("key").text(keyName(*key));
        }
    });
    return out;
}

std::string effectsJson() {
    std::string out;
    Writer json(out);
    json.array([&] {
        for (const EffectWire& wire : effectWires) {
            json.text(wire.name);
        }
    });
    return out;
}

std::string errorJson(std::string_view message) {
    std::string out;
    Writer json(out);
    json.object([&] { json.key("error").text(message); });
    return out;
}

} // namespace talsmedja
