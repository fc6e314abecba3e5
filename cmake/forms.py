#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the Qt Designer forms for everything else that needs them, at build time: the
web page's layout (every window with its caption and size, and every control with its
kind, box in the window's pixels, text, accessible name, tool tip and what else the
form says), and the core's table of the same windows (what the program needs to know
of each control: its kind, frame, texts, whether it shows, the longest text a box
takes, and which box takes the drill's answers). The forms stay the one source of both.

    forms.py FORMS_DIR OUTPUT.json
    forms.py FORMS_DIR OUTPUT.cpp            the core's table
    forms.py FORMS_DIR OUTPUT.hpp            the core's window kinds and their controls' names
    forms.py FORMS_DIR OUTPUT_windows.cpp    the Qt face's window of each form
    forms.py FORMS_DIR --rules-files         the core's rules files, one for each kind

Each form names its kind of window (a dynamic property, "kind"), the kind's number
("kindNumber": a new form takes the next, so that no other kind's number changes), and
where it opens ("placement", "centred" unless it says "besideQuiz"): a new window is a
new form, and the core's file of that kind's rules, core/windows/KIND.cpp (the kind in
snake case). Anything else stops the build with a message: a widget class the program
does not draw, a control without its box, a kind without its file or its number.
"""
import json
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

KINDS = {
    "QGroupBox": "frame",
    "QLabel": "label",
    "QPushButton": "button",
    "QRadioButton": "option",
    "QLineEdit": "box",
    "QCheckBox": "check",
    "QTableWidget": "table",
}


class FormError(Exception):
    pass


def prop(widget, name):
    return widget.find(f"property[@name='{name}']")


def rect_of(widget):
    p = prop(widget, "geometry")
    rect = p.find("rect") if p is not None else None
    if rect is None:
        raise FormError(f"{widget.get('name')} has no box (its property 'geometry')")
    return tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))


def text_of(widget, name):
    p = prop(widget, name)
    if p is None:
        return None
    s = p.find("string")
    return (s.text or "") if s is not None else None


def control(widget, ox, oy, inherited_bold):
    if widget.get("class") not in KINDS:
        raise FormError(
            f"{widget.get('name')} is a {widget.get('class')}, which the program does not draw"
            f" (it draws {', '.join(sorted(KINDS))})"
        )
    x, y, w, h = rect_of(widget)
    font = prop(widget, "font")
    bold = inherited_bold
    italic = False
    if font is not None:
        f = font.find("font")
        if f.find("bold") is not None:
            bold = f.find("bold").text == "true"
        if f.find("italic") is not None:
            italic = f.find("italic").text == "true"
    size = prop(widget, "pointSizeF")
    alignment = prop(widget, "alignment")
    visible = prop(widget, "visible")
    palette = prop(widget, "palette")
    colour = None
    if palette is not None:
        c = palette.find(".//colorrole[@role='WindowText']/brush/color")
        if c is not None:
            colour = "#%02x%02x%02x" % tuple(int(c.find(k).text) for k in ("red", "green", "blue"))
    pixmap = prop(widget, "pixmap")
    max_length = prop(widget, "maxLength")
    entry = {
        "name": widget.get("name"),
        "kind": (
            "picture"
            if pixmap is not None or text_of(widget, "role") == "qr"
            else KINDS[widget.get("class")]
        ),
        "box": [ox + x, oy + y, w, h],
        "text": text_of(widget, "title")
        if widget.get("class") == "QGroupBox"
        else text_of(widget, "text"),
        "accessibleName": text_of(widget, "accessibleName"),
        "toolTip": text_of(widget, "toolTip"),
        "bold": bold,
        "italic": italic,
        "pointSize": float(size.find("double").text) if size is not None else 8.25,
        "centred": alignment is not None and "AlignHCenter" in alignment.find("set").text,
        "visible": visible is None or visible.find("bool").text == "true",
        "colour": colour,
        "maxLength": int(max_length.find("number").text) if max_length is not None else None,
        # What the program makes of the control beyond its kind (a dynamic property of the
        # form's): "answer" for the box that takes the drill's answers, "qr" for a picture
        # that shows its text as a QR code, "inlet" for a box that results are pasted into.
        "role": text_of(widget, "role"),
        "readOnly": (
            prop(widget, "readOnly") is not None
            and prop(widget, "readOnly").find("bool").text == "true"
        ),
        "picture": Path(pixmap.find("pixmap").text).name if pixmap is not None else None,
        # What goes on paper when the window is printed (a dynamic property "printed").
        "printed": text_of(widget, "printed") == "true",
        # A table's column headers, in order.
        "columns": [
            c.find("property[@name='text']/string").text or "" for c in widget.findall("column")
        ],
    }
    children = [control(child, ox + x, oy + y, bold) for child in widget.findall("widget")]
    return entry, children


def reach_targets(controls):
    """Where a control a pointer or a finger aims at reaches: its box, and for an option or a
    check box stacked over others, up and down to halfway to its neighbours (the whole row
    it stands in, 4 pixels of room at most each way): "reach" [up, down], and "target", the
    least of the width and the height it reaches to, which the program scales the windows
    by."""
    stacked = [c for c in controls if c["kind"] in ("option", "check")]
    for c in controls:
        x, y, w, h = c["box"]
        up = down = 0.0
        if c in stacked:
            beside = [
                o["box"]
                for o in stacked
                if o is not c
                and o["parent"] == c["parent"]
                and o["box"][0] < x + w
                and x < o["box"][0] + o["box"][2]
            ]
            above = [y - (b[1] + b[3]) for b in beside if b[1] + b[3] <= y]
            below = [b[1] - (y + h) for b in beside if b[1] >= y + h]
            gap_up = min(above) if above else None
            gap_down = min(below) if below else None
            up = min((gap_up if gap_up is not None else gap_down or 0) / 2, 4)
            down = min((gap_down if gap_down is not None else gap_up or 0) / 2, 4)
        c["reach"] = [up, down]
        c["target"] = int(min(w, h + up + down))


def flatten(entry, children, parent, out):
    entry["parent"] = parent
    out.append(entry)
    for child_entry, grandchildren in children:
        flatten(child_entry, grandchildren, entry["name"], out)


def cpp_text(text):
    # JSON's escapes of the few characters a form's text may hold are C++'s too.
    return json.dumps(text or "", ensure_ascii=False)


def cpp_bool(value):
    return "true" if value else "false"


def designated(fields, indent):
    """A struct's initialiser with every field named, in the struct's order."""
    return indent + "{" + ", ".join(f".{k} = {v}" for k, v in fields.items()) + "},"


CPP_KINDS = {
    "frame": "frame",
    "label": "label",
    "button": "button",
    "option": "option",
    "box": "box",
    "picture": "picture",
    "check": "check",
    "table": "table",
}
CPP_ROLES = {None: "none", "answer": "answer", "qr": "qr", "inlet": "inlet"}


def write_kinds(forms, output):
    """The window kinds, one for each form in the forms' order, and each form's controls as
    names typed by their window: a handler that names a control its window's form does not
    have does not build."""
    out = [
        "// Made from the Qt Designer forms by cmake/forms.py at build time; do not edit.",
        "#pragma once",
        "",
        "#include <cstddef>",
        "#include <string_view>",
        "",
        "namespace talsmedja {",
        "",
        "// The windows, one for each form; at most one of each is open.",
        "enum class WindowKind {",
    ]
    out += [f"    {form['kind']} = {form['number']}, // {name}" for name, form in forms.items()]
    out += [
        "};",
        "",
        f"inline constexpr std::size_t windowKindCount = {len(forms)};",
        "",
        "// A control of one window's form, by its name.",
        "template <WindowKind Window> struct ControlName {",
        "    std::string_view name;",
        "    constexpr operator std::string_view() const { return name; }",
        "};",
        "",
        "// Each window's controls, under its kind: controls::quiz::txtSvar.",
        "namespace controls {",
    ]
    for name, form in forms.items():
        kind = form["kind"]
        out.append(f"namespace {kind} {{ // {name}")
        for c in form["controls"]:
            out.append(
                f"inline constexpr ControlName<WindowKind::{kind}> {c['name']}"
                f"{{{cpp_text(c['name'])}}};"
            )
        out.append(f"}} // namespace {kind}")
    out += ["} // namespace controls", ""]
    # Each kind's rules, in a file of its own (core/windows/KIND.cpp): a kind without
    # one does not build.
    out += ["struct WindowRules;", "namespace windows {"]
    out += [
        f"namespace {form['kind']} {{ const WindowRules& rules(); }}" for form in forms.values()
    ]
    out += ["} // namespace windows", "", "} // namespace talsmedja", ""]
    Path(output).write_text("\n".join(out), encoding="utf-8")


def write_cpp(forms, output, pupil=False):
    out = [
        "// Made from the Qt Designer forms by cmake/forms.py at build time; do not edit.",
        '#include "core/forms.hpp"',
        '#include "core/window_rules.hpp"',
        "",
        "namespace talsmedja {",
        "namespace {",
        "",
    ]
    for name, form in forms.items():
        # The pupil's build never opens a teacher's window: its size, but no controls.
        if pupil and form["forTeacher"]:
            form["array"] = "{}"
            continue
        out.append(f"constexpr FormControl controls_{len(out)}[] = {{")
        form["array"] = f"controls_{len(out) - 1}"
        for c in form["controls"]:
            fields = {
                "name": cpp_text(c["name"]),
                "kind": "ControlKind::" + CPP_KINDS[c["kind"]],
                "parent": cpp_text(c["parent"]),
                "text": cpp_text(c["text"]),
                "accessibleName": cpp_text(c["accessibleName"]),
                "visible": cpp_bool(c["visible"]),
                "maxLength": str(c["maxLength"] or 0),
                "role": "ControlRole::" + CPP_ROLES[c["role"]],
                "readOnly": cpp_bool(c["readOnly"]),
                "picture": cpp_text(c["picture"]),
                "x": str(c["box"][0]),
                "y": str(c["box"][1]),
                "width": str(c["box"][2]),
                "height": str(c["box"][3]),
                "bold": cpp_bool(c["bold"]),
                "italic": cpp_bool(c["italic"]),
                "pointSize": repr(float(c["pointSize"])),
                "columns": cpp_text("\t".join(c["columns"])),
                "printed": cpp_bool(c["printed"]),
                "target": str(c["target"]),
            }
            out.append(designated(fields, "    "))
        out.append("};")
    out += [
        "",
        "} // namespace",
        "",
        "const FormTable& formTable() {",
        "    static constexpr FormTable table{{",
    ]
    for name, form in forms.items():
        fields = {
            "kind": "WindowKind::" + form["kind"],
            "window": cpp_text(name),
            "caption": cpp_text(form["caption"]),
            "width": str(form["width"]),
            "height": str(form["height"]),
            "controls": form["array"],
            "forTeacher": cpp_bool(form["forTeacher"]),
            "placement": "Placement::" + form["placement"],
        }
        out.append(designated(fields, "        "))
    out += ["    }};", "    return table;", "}", ""]
    out += ["const WindowRules& rulesOf(WindowKind kind) {", "    switch (kind) {"]
    for form in forms.values():
        out.append(f"    case WindowKind::{form['kind']}:")
        # The pupil's build holds no teacher's window: a fuller build opens them.
        if pupil and form["forTeacher"]:
            out.append("        return elsewhereRules();")
        else:
            out.append(f"        return windows::{form['kind']}::rules();")
    out += [
        "    }",
        "    return windows::%s::rules();" % next(iter(forms.values()))["kind"],
        "}",
        "",
    ]
    out += ["} // namespace talsmedja", ""]
    Path(output).write_text("\n".join(out), encoding="utf-8")


def write_qt(forms, output):
    """The Qt face's window of each form: its generated class, made by kind."""
    out = [
        "// Made from the Qt Designer forms by cmake/forms.py at build time; do not edit.",
        '#include "windows/form.hpp"',
        "",
    ]
    out += [f'#include "ui_{form["file"]}.h"' for form in forms.values()]
    out += [
        "",
        "namespace talsmedja {",
        "",
        "Form* newForm(WindowKind kind) {",
        "    const std::string_view name = nameOf(kind);",
    ]
    for name in forms:
        out.append(f"    if (name == {cpp_text(name)}) {{")
        out.append(f"        return new FormWindow<Ui::{name}>(kind);")
        out.append("    }")
    out += ["    return nullptr;", "}", "", "} // namespace talsmedja", ""]
    Path(output).write_text("\n".join(out), encoding="utf-8")


def snake(kind):
    return re.sub(r"(?<!^)(?=[A-Z])", "_", kind).lower()


def read_form(path, source):
    root = ET.parse(path).getroot().find("widget")
    _, _, width, height = rect_of(root)
    controls = []
    for child in root.findall("widget"):
        entry, children = control(child, 0, 0, False)
        flatten(entry, children, None, controls)
    reach_targets(controls)
    kind = text_of(root, "kind")
    if not kind:
        raise FormError("names no kind of window (its property 'kind')")
    number = prop(root, "kindNumber")
    if number is None or number.find("number") is None:
        raise FormError(f"gives its kind {kind} no number (its property 'kindNumber')")
    rules = source / "core" / "windows" / f"{snake(kind)}.cpp"
    if not rules.is_file():
        raise FormError(f"its kind {kind} has no rules: {rules.relative_to(source)} is missing")
    placement = text_of(root, "placement") or "centred"
    if placement not in ("centred", "besideQuiz"):
        raise FormError(f"opens at {placement!r}, which is neither 'centred' nor 'besideQuiz'")
    return root.get("name"), {
        "caption": text_of(root, "windowTitle") or "",
        "width": width,
        "height": height,
        "controls": controls,  # in the form's order, which is the tab order
        "file": path.stem,
        # A window for the teacher, not the pupil (a dynamic property of the form's):
        # the pupil's windows are drawn at a scale of their own.
        "forTeacher": text_of(root, "audience") == "teacher",
        "kind": kind,
        "number": int(number.find("number").text),
        "rules": str(rules),
        "placement": placement,
    }


def read_forms(folder):
    """Every form, in the order of their kinds' numbers, which run 0, 1, 2 … each once."""
    folder = Path(folder)
    read = {}
    for path in sorted(folder.glob("*.ui")):
        try:
            name, form = read_form(path, folder.resolve().parent)
        except FormError as e:
            sys.exit(f"forms.py: {path.name}: {e}")
        if name in read:
            sys.exit(f"forms.py: {path.name}: the window {name} has a form already")
        read[name] = form
    by_number = sorted(read.items(), key=lambda item: item[1]["number"])
    for expected, (name, form) in enumerate(by_number):
        if form["number"] != expected:
            sys.exit(
                f"forms.py: {form['file']}.ui: its kind's number is {form['number']}, but the"
                f" kinds' numbers must run from 0 without a gap or a repeat (expected {expected})"
            )
    named = {}
    for _, form in by_number:
        if form["kind"] in named:
            sys.exit(
                f"forms.py: {form['file']}.ui: its kind {form['kind']} is named by"
                f" {named[form['kind']]}.ui too"
            )
        named[form["kind"]] = form["file"]
    return dict(by_number)


def main():
    forms = read_forms(sys.argv[1])
    # "--pupil": the pupil's build, with the rules of no window for the teacher.
    pupil = "--pupil" in sys.argv[3:]
    if sys.argv[2] == "--rules-files":
        print(
            ";".join(
                form["rules"] for form in forms.values() if not (pupil and form["forTeacher"])
            ),
            end="",
        )
    elif sys.argv[2].endswith("_windows.cpp"):
        write_qt(forms, sys.argv[2])
    elif sys.argv[2].endswith(".hpp"):
        write_kinds(forms, sys.argv[2])
    elif sys.argv[2].endswith(".cpp"):
        write_cpp(forms, sys.argv[2], pupil)
    else:
        for form in forms.values():
            del form["file"], form["kind"], form["placement"], form["number"], form["rules"]
            # (The page draws a target's reach where it has one; the scale is the program's.)
            for c in form["controls"]:
                del c["target"]
                if c["reach"] == [0, 0]:
                    del c["reach"]
        Path(sys.argv[2]).write_text(json.dumps(forms, ensure_ascii=False, indent=1))


if __name__ == "__main__":
    main()
