#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""No face decides anything by a window's or a control's name: the faces' code (windows/
and web/, the tests aside) names none of the windows and controls of the forms. What
each does is the program's, and what each is, the forms table's.

    face_names_test.py SOURCE_DIR
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def names(forms):
    """Every window's and control's name in the forms."""
    found = set()
    for path in forms.glob("*.ui"):
        for widget in ET.parse(path).getroot().iter("widget"):
            found.add(widget.get("name"))
    return found


def main():
    source = Path(sys.argv[1])
    known = names(source / "forms")
    faces = [
        path
        for folder in ("windows", "web")
        for path in sorted((source / folder).rglob("*"))
        if path.is_file()
        and path.suffix in {".cpp", ".hpp", ".js", ".mjs", ".py", ".html", ".css"}
        and not {"tests", "node_modules"} & set(path.relative_to(source).parts)
    ]
    pattern = re.compile(
        r"(?<![\w])("
        + "|".join(sorted(map(re.escape, known), key=len, reverse=True))
        + r")(?![\w])"
    )
    found = []
    for path in faces:
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            for match in pattern.finditer(line):
                found.append(f"{path.relative_to(source)}:{number}: {match.group(1)}")
    assert len(known) > 50, f"only {len(known)} names read from the forms"
    assert len(faces) > 15, f"only {len(faces)} files of the faces read"
    if found:
        print("A face names a window or control of the forms:\n" + "\n".join(found))
        return 1
    print(f"{len(faces)} files of the faces name none of the forms' {len(known)} names")
    return 0


if __name__ == "__main__":
    sys.exit(main())
