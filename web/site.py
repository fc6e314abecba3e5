#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the web page together from what the build made, in two editions:

- the served folder: the page, its script, style, layout (forms.json), fonts and
  pictures, the module with its WebAssembly beside it, the manifest and icons, and a
  service worker that keeps all that a visit needs to play offline;
- the single file: the same page with every part inlined (the WebAssembly in the
  module script, fonts and pictures as data: addresses), to be opened from a USB
  stick or an e-mail attachment with no server and no network.

    site.py SOURCE SITE MODULE SINGLE_MODULE ICONS BARCODE SINGLE_HTML

SITE already holds forms.json and the fonts; MODULE is talsmedja.js with its .wasm
beside it; SINGLE_MODULE is the same module with the WebAssembly inside.
"""
import base64
import hashlib
import json
import re
import shutil
import sys
from pathlib import Path

STATIC = ["index.html", "app.js", "style.css", "manifest.webmanifest"]
# Asked for only by a browser that installs the page and keeps them itself; the offline
# copy leaves them out. (The browser checks the scalable icon on every visit.)
INSTALL_ONLY = {"icon-256.png", "icon-128.png"}
TYPES = {".woff2": "font/woff2", ".gif": "image/gif", ".png": "image/png",
         ".svg": "image/svg+xml"}


def copy(source, target):
    """Copies only what changed, so that an unchanged build leaves the files alone."""
    if not target.exists() or target.read_bytes() != source.read_bytes():
        shutil.copyfile(source, target)


def data_address(path):
    kind = TYPES[path.suffix]
    return f"data:{kind};base64,{base64.b64encode(path.read_bytes()).decode('ascii')}"


def write_if_changed(path, text):
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def served_folder(source, site, module, icons, barcode):
    for name in STATIC:
        copy(source / name, site / name)
    copy(module, site / "talsmedja.js")
    copy(module.with_suffix(".wasm"), site / "talsmedja.wasm")
    copy(barcode, site / "barcode.gif")
    copy(icons / "64x64" / "se.talsmedja.Talsmedja.png", site / "icon.png")
    copy(icons / "128x128" / "se.talsmedja.Talsmedja.png", site / "icon-128.png")
    copy(icons / "256x256" / "se.talsmedja.Talsmedja.png", site / "icon-256.png")
    copy(icons / "se.talsmedja.Talsmedja.svg", site / "icon.svg")

    # The offline copy: every file a visit asks for, the folder's own address among them.
    files = sorted(p.name for p in site.iterdir()
                   if p.is_file() and p.name != "sw.js" and p.name not in INSTALL_ONLY)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (source / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace('"@VERSION@"', json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace('["@FILES@"]', json.dumps(["./"] + files))
    write_if_changed(site / "sw.js", worker)


def inline_script(code, what):
    # An inline script ends at the first "</script", wherever it stands.
    if re.search(r"</script", code, re.IGNORECASE):
        sys.exit(f"site.py: {what} holds '</script' and cannot be inlined")
    return code


def single_file(source, site, single_module, target):
    page = (source / "index.html").read_text(encoding="utf-8")
    style = (source / "style.css").read_text(encoding="utf-8")
    style = re.sub(r'url\("([^"]+\.woff2)"\)',
                   lambda m: f'url("{data_address(site / m.group(1))}")', style)
    forms = json.loads((site / "forms.json").read_text(encoding="utf-8"))
    for form in forms.values():
        for control in form["controls"]:
            if control.get("picture"):
                control["picture"] = data_address(site / control["picture"])
    # JSON in a script element: "<" written as an escape, so no text can close it.
    forms_text = json.dumps(forms, ensure_ascii=False, separators=(",", ":")).replace("<", "\\u003c")
    module = inline_script(single_module.read_text(encoding="utf-8"), "the module")
    app = inline_script((source / "app.js").read_text(encoding="utf-8"), "app.js")

    replacements = {
        '<link rel="manifest" href="manifest.webmanifest">\n': "",
        '<link rel="icon" href="icon.png">':
            f'<link rel="icon" href="{data_address(site / "icon.png")}">',
        '<link rel="stylesheet" href="style.css">': f"<style>\n{style}</style>",
        '<script src="talsmedja.js"></script>':
            f'<script type="application/json" id="forms">{forms_text}</script>\n'
            f"<script>\n{module}\n</script>",
        '<script type="module" src="app.js"></script>': f'<script type="module">\n{app}</script>',
    }
    for old, new in replacements.items():
        if old not in page:
            sys.exit(f"site.py: index.html no longer has {old.strip()!r}")
        page = page.replace(old, new)
    write_if_changed(target, page)


def main():
    source, site, module, single_module, icons, barcode, single = map(Path, sys.argv[1:8])
    site.mkdir(parents=True, exist_ok=True)
    served_folder(source, site, module, icons, barcode)
    single_file(source, site, single_module, single)


if __name__ == "__main__":
    main()
