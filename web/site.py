#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the web page together from what the build made, in two editions:

- the served folder: the page with its style in it; its layout (the forms, as JSON
  data), its scripts, the module with its WebAssembly, fonts and pictures under names
  that carry a digest of their bytes (so that a browser may keep them for good), the
  style once more as a sheet of its own for a browser whose policy refuses the page's
  own, the manifest and icons, a service worker that keeps all that a visit needs to
  play offline, as one version: the page marked with the version's name at its top and
  as its last words, and every other file with the digest its bytes must match; and
  beside them the Content-Security-Policy that allows exactly this page, in the forms
  servers take it (HOSTING);
- the single file: the same page with every part inlined (the layout in a script
  element, the WebAssembly in the module script, fonts and pictures as data:
  addresses), to be opened from a USB stick or an e-mail attachment with no server and
  no network.

    site.py --source SOURCE --forms FORMS --fonts FONTS --site SITE --whole WHOLE
            --single-module SINGLE_MODULE --icons ICONS --barcode BARCODE
            --single SINGLE_HTML --first FIRST --qrcode QRCODE --app APP --codes CODES
            --zxing ZXING

FORMS is forms.json; FONTS the folder of WOFF2 fonts; WHOLE the program's module
(talsmedja.js, its .wasm beside it); SINGLE_MODULE is the same module with the
WebAssembly inside, for the single file; FIRST the program's first window as
prerender.mjs drew it (its HTML, and its style); QRCODE the QR code library the teacher's
window draws its link with; APP the page's script (start.js with the modules it imports,
in one file: bundle.mjs; the tests' build's, for the tests' site); CODES the QR code
decoder the camera loads where a browser has none of its own, and ZXING its WebAssembly
(the served folder only: in the single file they would be most of its size, and there a
browser's own detector reads codes, if it has one). Both editions come with that window in the page. The page is
index.html with its placeholders (a name between double at signs) filled in: every one
of them, each once. The served folder is this script's alone: what it does not write
there is removed.
"""
import argparse
import base64
import hashlib
import json
import os
import re
import sys
from pathlib import Path

# Asked for only by a browser that installs the page and keeps them itself; the offline
# copy leaves them out. (The browser checks the scalable icon on every visit.)
INSTALL_ONLY = {"icon-256.png", "icon-128.png"}
# For the school's web server, not for a browser: the policy that allows this page,
# as Apache reads it from the folder, as a static host reads it (Netlify, Cloudflare
# Pages), and as a line for an nginx server block.
HOSTING = {".htaccess", "_headers", "csp-nginx.conf"}
# What the page's own styles are allowed by (their digests); the rest is what a school's
# strict policy allows anyway: the page's own files, and its WebAssembly compiled.
POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval' {}; style-src 'self' {}"
TYPES = {".woff2": "font/woff2", ".gif": "image/gif", ".png": "image/png", ".svg": "image/svg+xml"}
FONT = re.compile(r'url\("([^"]+\.woff2)"\)')
PLACEHOLDER_PATTERN = re.compile(r"@@([a-z-]+)@@")
CHARSET = '<meta charset="utf-8">\n'
# The served page's identity as a version of Talsmedja, near its top and again as its
# very last words: neither a portal's page nor one cut short carries both.
VERSION_MARK = '<meta name="talsmedja-version" content="{}">'
END_MARK = "<!-- talsmedja {} -->"
PLACEHOLDER = "@VERSION@"
PROBLEM = re.compile(r'<section id="problem".*?</section>', re.DOTALL)


def data_address(name, data):
    return f"data:{TYPES[Path(name).suffix]};base64,{base64.b64encode(data).decode('ascii')}"


def digest_name(name, data):
    """talsmedja.wasm → talsmedja.0123456789abcdef.wasm"""
    stem, dot, suffix = name.rpartition(".")
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:16]}{dot}{suffix}"


def integrity(data):
    """The digest a browser checks a script or a fetch against (subresource integrity)."""
    return "sha256-" + base64.b64encode(hashlib.sha256(data).digest()).decode("ascii")


def replaced(text, replacements):
    """The service worker's placeholders, each a JavaScript literal, replaced."""
    for old, new in replacements.items():
        if old not in text:
            sys.exit(f"site.py: sw.js no longer has {old!r}")
        text = text.replace(old, new)
    return text


def filled(page, values):
    """The page with every placeholder filled in: each the page has is given, and each
    given is in the page once."""
    names = PLACEHOLDER_PATTERN.findall(page)
    for name in names:
        if name not in values:
            sys.exit(f"site.py: index.html has @@{name}@@, and nothing fills it")
    for name in values:
        if names.count(name) != 1:
            sys.exit(f"site.py: index.html has @@{name}@@ {names.count(name)} times, not once")
    return PLACEHOLDER_PATTERN.sub(lambda m: values[m.group(1)], page)


def inline_style(style):
    if re.search(r"</style", style, re.IGNORECASE):
        sys.exit("site.py: a style holds '</style' and cannot be inlined")
    return style


def inline_script(code, what):
    # An inline script ends at the first "</script", wherever it stands.
    if re.search(r"</script", code, re.IGNORECASE):
        sys.exit(f"site.py: {what} holds '</script' and cannot be inlined")
    return code


def forms_text(forms):
    # "<" written as an escape, so that no text can close the script element it stands in.
    return json.dumps(forms, ensure_ascii=False, separators=(",", ":")).replace("<", "\\u003c")


def forms_script(forms):
    # The text's "<" is written as an escape, so that no text can close the element.
    return f'<script type="application/json" id="forms">{forms_text(forms)}</script>'


def with_pictures(forms, address):
    """The forms with every picture's file name replaced by address(name)."""
    forms = json.loads(json.dumps(forms))
    for form in forms.values():
        for control in form["controls"]:
            if control.get("picture"):
                control["picture"] = address(control["picture"])
    return forms


def early_of(source):
    """The script in the page right after its first window (early.js), which keeps what the
    pupil does there before the page's own script comes."""
    return inline_script((source / "early.js").read_text(encoding="utf-8"), "early.js")


def words_of(source):
    return (source / "words.css").read_text(encoding="utf-8")


def style_of(source, first):
    return (
        (source / "style.css").read_text(encoding="utf-8")
        + "\n/* The first window as the page comes with it (drawn at build time). */\n"
        + first["css"]
        + "\n"
    )


def served_folder(source, forms, parts, icons, first):
    """The served folder's files, by name."""
    files = {}
    lasting = {}  # a part's own name → the name that carries its digest

    def add(name, data):
        lasting[name] = digest_name(name, data)
        files[lasting[name]] = data

    for name, data in parts.items():
        add(name, data)
    # The layout is a file of its own, not in the page: it is read only once the first
    # window shows, and in the page its bytes held that window back on every visit.
    add("forms.json", forms_text(with_pictures(forms, lasting.get)).encode())
    # The style comes in the page, in two parts (its words' and its look), so that the
    # first frame waits for no request. A browser whose policy refuses them (one without
    # their hashes, HOSTING) draws nothing until the same style has come as a sheet of
    # its own: the body is hidden but by that style, never shown unstyled. The page's
    # script asks for the sheet where it is needed (data-style), so that it holds nothing
    # back where it is not: a sheet in the page would hold back the focus in the name box
    # until it came; with scripts off, the sheet is in the page. The look names the fonts
    # it asks for, so it follows them.
    words = inline_style(words_of(source))
    style = inline_style(
        FONT.sub(lambda m: f'url("{lasting[m.group(1)]}")', style_of(source, first))
    )
    add("style.css", (words + style).encode())
    # The page names its scripts and the WebAssembly with the digests their bytes must
    # match: what reaches it past the worker (Chromium's routes to the kept copy) is
    # checked by the browser as it loads.
    app = (
        f'<script type="module" src="{lasting["app.js"]}" integrity="{integrity(parts["app.js"])}"'
        ' fetchpriority="low"'
        f' data-forms="{lasting["forms.json"]}"'
        f' data-forms-integrity="{integrity(files[lasting["forms.json"]])}"'
        f' data-program="{lasting["talsmedja.js"]}"'
        f' data-program-integrity="{integrity(parts["talsmedja.js"])}"'
        f' data-wasm="{lasting["talsmedja.wasm"]}"'
        f' data-wasm-integrity="{integrity(parts["talsmedja.wasm"])}"'
        f' data-qr="{lasting["qrcode.js"]}" data-qr-integrity="{integrity(parts["qrcode.js"])}"'
        f' data-codes="{lasting["codes.js"]}" data-codes-integrity="{integrity(parts["codes.js"])}"'
        f' data-zxing="{lasting["zxing_reader.wasm"]}"'
        f' data-zxing-integrity="{integrity(parts["zxing_reader.wasm"])}"'
        f' data-style="{lasting["style.css"]}"'
        f' data-style-integrity="{integrity(files[lasting["style.css"]])}"></script>'
    )
    # Run after the page's script: fetches that script anew where the kept copy's did not
    # run.
    mend = (
        f'<script src="{lasting["mend.js"]}" integrity="{integrity(parts["mend.js"])}"'
        " defer></script>"
    )
    page = filled(
        (source / "index.html").read_text(encoding="utf-8"),
        {
            "version": VERSION_MARK.format(PLACEHOLDER),
            "icons": '<link rel="manifest" href="manifest.webmanifest">\n'
            '<link rel="icon" href="icon.png">',
            "words": f"<style>\n{words}</style>",
            "style-without-scripts": f'<noscript><link rel="stylesheet" href="{lasting["style.css"]}"></noscript>',
            "style": f"<style>\n{style}</style>",
            # Where no script of the page runs, "Försök igen" asks for the page at an
            # address that the worker answers itself, with its checks, rather than the
            # browser from the kept copy (a page in it cut short).
            "retry": "?igen",
            "first-window": first["html"],
            "early": f"<script>\n{early_of(source)}</script>",
            "script": f"{app}\n{mend}",
            "end": END_MARK.format(PLACEHOLDER),
        },
    )
    files["index.html"] = page.encode()
    files["manifest.webmanifest"] = (source / "manifest.webmanifest").read_bytes()
    for size, name in (
        ("64x64", "icon.png"),
        ("128x128", "icon-128.png"),
        ("256x256", "icon-256.png"),
    ):
        files[name] = (icons / size / "se.talsmedja.Talsmedja.png").read_bytes()
    files["icon.svg"] = (icons / "se.talsmedja.Talsmedja.svg").read_bytes()
    files.update(
        hosting(
            POLICY.format(
                f"'{style_hash(early_of(source))}'",
                f"'{style_hash(words)}' '{style_hash(style)}'",
            )
        )
    )

    # The offline copy: every file a visit asks for, the folder's own address among them
    # (index.html is the same page, kept from that one fetch). Its version is named by a
    # digest of them all, the page as it was before it carried that name.
    kept = sorted(name for name in files if name not in INSTALL_ONLY | HOSTING)
    digest = hashlib.sha256()
    for name in kept:
        digest.update(name.encode() + b"\0" + files[name])
    version = digest.hexdigest()[:16]
    files["index.html"] = page.replace(PLACEHOLDER, version).encode()
    worker = (source / "sw.js").read_text(encoding="utf-8")
    worker = replaced(
        worker,
        {
            '"@VERSION@"': json.dumps(version),
            '{ "@FILES@": "" }': json.dumps(
                {
                    "./": "page",
                    **{
                        name: hashlib.sha256(files[name]).hexdigest()
                        for name in kept
                        if name != "index.html"
                    },
                },
                indent=0,
            ),
            '["@ROUTED@"]': json.dumps(
                [
                    lasting["app.js"],
                    lasting["mend.js"],
                    lasting["forms.json"],
                    lasting["talsmedja.js"],
                    lasting["talsmedja.wasm"],
                ]
            ),
            '["@ON_USE@"]': json.dumps(
                sorted(lasting[name] for name in parts if name.endswith(".woff2"))
                + [lasting["qrcode.js"], lasting["codes.js"], lasting["zxing_reader.wasm"]]
            ),
            '"@MESSAGE@"': json.dumps(message_page(page, words), ensure_ascii=False),
        },
    )
    files["sw.js"] = worker.encode()
    return files


def style_hash(style):
    """The source a policy allows an inline style or script by: a digest of the element's
    text."""
    return integrity(f"\n{style}".encode())


def hosting(policy):
    """The policy, as each kind of server takes it from a file."""
    return {
        ".htaccess": (
            "# Apache (mod_headers): the policy that allows this version of Talsmedja.\n"
            f'Header always set Content-Security-Policy "{policy}"\n'
        ).encode(),
        "_headers": f"/*\n  Content-Security-Policy: {policy}\n".encode(),
        "csp-nginx.conf": (
            "# nginx: include this in the location that serves Talsmedja.\n"
            f'add_header Content-Security-Policy "{policy}" always;\n'
        ).encode(),
    }


def message_page(page, words):
    """The page's own words for a program that cannot start, as a page of their own: what
    the worker answers with when it has no version of the page kept and the network gave
    no whole one. Always in sight, with or without scripts, in the words' own style."""
    problem = PROBLEM.search(page).group(0).replace('id="problem" ', "")
    return (
        f'<!DOCTYPE html>\n<html lang="sv">\n<head>\n{CHARSET}'
        '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
        f"<title>Talsmedja</title>\n<style>\n{words}</style>\n</head>\n<body>\n"
        f"{problem}\n</body>\n</html>\n"
    )


def single_file(source, forms, parts, icons, first):
    style = inline_style(
        FONT.sub(
            lambda m: f'url("{data_address(m.group(1), parts[m.group(1)])}")',
            style_of(source, first),
        )
    )
    module = inline_script(parts["talsmedja-single.js"].decode(), "the module")
    app = inline_script(parts["app.js"].decode(), "app.js")
    qr = inline_script(parts["qrcode.js"].decode(), "the QR code library")
    icon = (icons / "64x64" / "se.talsmedja.Talsmedja.png").read_bytes()
    return filled(
        (source / "index.html").read_text(encoding="utf-8"),
        {
            "version": "",
            "icons": f'<link rel="icon" href="{data_address("icon.png", icon)}">',
            "words": f"<style>\n{inline_style(words_of(source))}</style>",
            "style-without-scripts": "",
            "style": f"<style>\n{style}</style>",
            "retry": "",
            "first-window": first["html"],
            "early": f"<script>\n{early_of(source)}</script>",
            "script": forms_script(
                with_pictures(forms, lambda name: data_address(name, parts[name]))
            )
            + f"\n<script>\n{module}\n</script>\n<script>\n{qr}\n</script>\n"
            f'<script type="module">\n{app}</script>',
            "end": "",
        },
    )


def write(folder, files):
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        if old.is_file() and old.name not in files:
            old.unlink()
    for name, data in files.items():
        target = folder / name
        # Unchanged files are left alone, with their times.
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)


def main():
    arguments = argparse.ArgumentParser(description="Puts the web page together.")
    for name in (
        "source",
        "forms",
        "fonts",
        "site",
        "whole",
        "single-module",
        "icons",
        "barcode",
        "single",
        "first",
        "qrcode",
        "app",
        "codes",
        "zxing",
    ):
        arguments.add_argument(f"--{name}", type=Path, required=True)
    given = arguments.parse_args()
    source, forms, fonts, site, icons = (
        given.source,
        given.forms,
        given.fonts,
        given.site,
        given.icons,
    )
    single, first = given.single, given.first
    first = json.loads(first.read_text(encoding="utf-8"))
    layout = json.loads(forms.read_text(encoding="utf-8"))
    parts = {
        "talsmedja.js": given.whole.read_bytes(),
        "talsmedja.wasm": given.whole.with_suffix(".wasm").read_bytes(),
        "app.js": given.app.read_bytes(),
        "mend.js": (source / "mend.js").read_bytes(),
        "barcode.gif": given.barcode.read_bytes(),
        "qrcode.js": given.qrcode.read_bytes(),
        "codes.js": given.codes.read_bytes(),
        "zxing_reader.wasm": given.zxing.read_bytes(),
    }
    for font in sorted(fonts.glob("*.woff2")):
        parts[font.name] = font.read_bytes()
    write(site, served_folder(source, layout, parts, icons, first))
    parts["talsmedja-single.js"] = given.single_module.read_bytes()
    page = single_file(source, layout, parts, icons, first).encode()
    if not single.exists() or single.read_bytes() != page:
        single.write_bytes(page)
    # The build's two named outputs are new even when their bytes are not, so that the
    # build sees this step done.
    for output in (site / "sw.js", single):
        os.utime(output)


if __name__ == "__main__":
    main()
