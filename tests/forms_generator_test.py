#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""The forms' generator is strict: a form it cannot make the program's table of stops the
build with a message that names the form and what is wrong, rather than building a
window the program draws otherwise than its form. And a form added takes the next
number: no other kind's number changes.

    forms_generator_test.py SOURCE_DIR
"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


def form(name="frmNY", kind="settings", number="1", widget="QPushButton", geometry=True):
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<ui version="4.0">',
        f' <widget class="QWidget" name="{name}">',
        '  <property name="geometry"><rect><x>0</x><y>0</y><width>200</width>'
        "<height>100</height></rect></property>",
    ]
    if number is not None:
        parts.append(
            f'  <property name="kindNumber" stdset="0"><number>{number}</number></property>'
        )
    if kind is not None:
        parts.append(f'  <property name="kind" stdset="0"><string>{kind}</string></property>')
    parts.append(f'  <widget class="{widget}" name="cmbOK">')
    if geometry:
        parts.append(
            '   <property name="geometry"><rect><x>8</x><y>8</y><width>75</width>'
            "<height>25</height></rect></property>"
        )
    parts += ["  </widget>", " </widget>", "</ui>", ""]
    return "\n".join(parts)


def run(generator, forms, rules, output):
    """The generator over a source folder holding `forms` ({file: text}) and the rules
    files `rules`: its exit status and what it said."""
    with tempfile.TemporaryDirectory() as source:
        root = Path(source)
        (root / "forms").mkdir()
        (root / "core" / "windows").mkdir(parents=True)
        for file, text in forms.items():
            (root / "forms" / file).write_text(text, encoding="utf-8")
        for file in rules:
            (root / "core" / "windows" / file).write_text("", encoding="utf-8")
        target = output if output.startswith("--") else str(root / output)
        done = subprocess.run(
            [sys.executable, str(generator), str(root / "forms"), target],
            capture_output=True,
            text=True,
        )
        made = (root / output).read_text(encoding="utf-8") if (root / output).is_file() else ""
        return done.returncode, done.stderr, made or done.stdout


def main():
    source = Path(sys.argv[1])
    generator = source / "cmake" / "forms.py"
    base = {"frm_a.ui": form(name="frmA", kind="login", number="0")}
    rules = ["login.cpp", "settings.cpp"]
    failures = []

    # Each broken form, and the words its message must hold.
    broken = [
        ("an unknown widget class", form(widget="QSpinBox"), rules, "QSpinBox"),
        ("a control without its box", form(geometry=False), rules, "no box"),
        ("a form without a kind", form(kind=None), rules, "names no kind"),
        ("a kind without a number", form(number=None), rules, "no number"),
        ("a number that leaves a gap", form(number="2"), rules, "without a gap"),
        ("a number taken twice", form(number="0"), rules, "without a gap"),
        ("a kind named twice", form(kind="login", number="1"), rules, "named by"),
        ("a kind without its rules", form(), ["login.cpp"], "core/windows/settings.cpp"),
    ]
    for what, text, files, said in broken:
        for output in ("table.cpp", "kinds.hpp", "forms.json", "--rules-files"):
            code, message, _ = run(generator, {**base, "frm_ny.ui": text}, files, output)
            if code == 0 or said not in message or ".ui" not in message:
                failures.append(f"{what} ({output}): exit {code}, said {message.strip()!r}")

    # A sound pair of forms builds, every field of the table named, and the new form's
    # kind takes its own number after the first's, whatever the files' order.
    code, message, table = run(
        generator, {**base, "frm_0.ui": form(name="frmNY", number="1")}, rules, "table.cpp"
    )
    if code != 0 or ".kind = ControlKind::button" not in table or ".target = " not in table:
        failures.append(f"a sound form: exit {code}, {message.strip()!r}")
    code, message, kinds = run(
        generator, {**base, "frm_0.ui": form(name="frmNY", number="1")}, rules, "kinds.hpp"
    )
    if "login = 0" not in kinds or "settings = 1" not in kinds:
        failures.append(f"the kinds' numbers: {kinds!r}")
    code, _, files = run(generator, {**base, "frm_0.ui": form()}, rules, "--rules-files")
    if code != 0 or [Path(f).name for f in files.split(";")] != rules:
        failures.append(f"the rules files: {files!r}")

    for failure in failures:
        print(failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
