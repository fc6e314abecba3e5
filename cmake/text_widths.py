#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the core's table of how wide each character is drawn in Liberation Sans, the
font every face draws with (or one metric-compatible with it: Arimo, Arial), in its four
faces: the advance of each character the program's texts and a pupil's name use, in
units of 1/2048 of the font's size. The table is kept in the repository (the core needs
no font to build); this script writes it anew, and the check that it is the font's runs
it against Debian's fonts-liberation.

    text_widths.py FONT_DIR OUTPUT.cpp
    text_widths.py FONT_DIR --check TABLE.cpp   fails where TABLE.cpp is not the font's
"""
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

FACES = ("Regular", "Bold", "Italic", "BoldItalic")
# Latin, Latin-1 and Latin Extended-A (every letter of a Nordic or other European name),
# and the punctuation the program's texts use.
RANGES = ((0x20, 0x7E), (0xA0, 0x17F))
EXTRA = (0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2026, 0x20AC, 0x2212)


def characters():
    out = []
    for first, last in RANGES:
        out.extend(range(first, last + 1))
    return out + list(EXTRA)


def main():
    fonts = Path(sys.argv[1])
    table = {}
    for face in FACES:
        font = TTFont(fonts / f"LiberationSans-{face}.ttf")
        assert font["head"].unitsPerEm == 2048, face
        cmap = font.getBestCmap()
        table[face] = [font["hmtx"][cmap[c]][0] for c in characters()]
    lines = [
        # (Written in two parts, so that this script's own licence is the one found in it.)
        "// SPDX-" "FileCopyrightText: 2026 Talsmedja-projektet",
        "// SPDX-" "License-Identifier: GPL-3.0-or-later",
        "",
        "// Written by cmake/text_widths.py from Liberation Sans; do not edit.",
        '#include "core/text_fit.hpp"',
        "",
        "namespace talsmedja::widths {",
        "",
        "// clang-format off",
        "// The characters, in the order of each face's advances.",
        "const std::array<char32_t, characterCount> characters{{",
    ]
    chars = characters()
    for i in range(0, len(chars), 10):
        lines.append("    " + " ".join(f"0x{c:04X}," for c in chars[i : i + 10]))
    lines.append("}};")
    for face in FACES:
        lines += ["", f"const std::array<std::uint16_t, characterCount> {face.lower()}{{{{"]
        values = table[face]
        for i in range(0, len(values), 12):
            lines.append("    " + " ".join(f"{v}," for v in values[i : i + 12]))
        lines.append("}};")
    lines += ["// clang-format on", "", "} // namespace talsmedja::widths", ""]
    text = "\n".join(lines)
    if sys.argv[2] == "--check":
        kept = Path(sys.argv[3]).read_text(encoding="utf-8")
        if kept != text:
            sys.exit(f"{sys.argv[3]} is not Liberation Sans's: write it anew with {sys.argv[0]}")
        print(f"{sys.argv[3]}: the advances of {len(chars)} characters, as the font has them")
        return
    Path(sys.argv[2]).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
