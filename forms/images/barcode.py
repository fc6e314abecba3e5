#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the about window's bar-code picture: the bits of the word "Talsmedja",
each as a wide (1) or narrow (0) black bar, 100 x 55 pixels, black on white.

    python3 barcode.py > barcode.pbm && convert barcode.pbm barcode.gif
    convert barcode.pbm -scale 200% barcode@2x.gif    # for screens at twice the density
"""
WIDTH, HEIGHT, MARGIN = 100, 55, 4

columns = [0] * MARGIN + [0] * 2
for byte in "Talsmedja".encode():
    for bit in range(6, -1, -1):  # seven bits of ASCII
        if len(columns) > WIDTH - MARGIN - 3:
            break
        columns += [1, 1, 0] if byte >> bit & 1 else [1, 0]
columns += [0] * (WIDTH - len(columns))

rows = []
for y in range(HEIGHT):
    bars = MARGIN <= y < HEIGHT - MARGIN
    rows.append(" ".join(str(c if bars else 0) for c in columns))
print("P1")
print(WIDTH, HEIGHT)
print("\n".join(rows))
