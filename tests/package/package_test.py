#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the Debian package and checks it as a distribution would, then starts the
binary it holds on a bare X server.

    package_test.py BUILD_DIR
"""
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "x11"))
from xdesk import Desk, Failure, errors_of  # noqa: E402

ID = "se.talsmedja.Talsmedja"


def run(*command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        raise Failure(f"{' '.join(map(str, command))} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def main():
    build = Path(sys.argv[1])
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        run("cpack", "--config", build / "CPackConfig.cmake", "-B", scratch / "out")
        (deb,) = (scratch / "out").glob("talsmedja_*.deb")

        # Errors and warnings fail; notes are printed for whoever reads the log.
        print(run("lintian", "--fail-on", "error,warning", deb), end="")

        control = run("dpkg-deb", "--field", deb, "Depends")
        # (Print support, zbar and the QR encoder for the parts' library.)
        for needed in (
            "libqt6widgets6",
            "libqt6printsupport6",
            "libzbar0",
            "libqrcodegencpp1",
            "fonts-liberation",
            "qt6-translations-l10n",
        ):
            assert needed in control, control

        root = scratch / "root"
        run("dpkg-deb", "-x", deb, root)
        share = root / "usr" / "share"
        run("desktop-file-validate", share / "applications" / f"{ID}.desktop")
        run("appstreamcli", "validate", "--no-net", share / "metainfo" / f"{ID}.metainfo.xml")
        # Free software, and said so where distributions and software centres look.
        metainfo = (share / "metainfo" / f"{ID}.metainfo.xml").read_text()
        assert "<project_license>GPL-3.0-or-later</project_license>" in metainfo
        copyright = (share / "doc" / "talsmedja" / "copyright").read_text()
        assert copyright.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/" "copyright-format/1.0/"
        ), copyright
        assert "Files: *\nCopyright: 2026 Talsmedja-projektet\nLicense: GPL-3+\n" in copyright
        icons = share / "icons" / "hicolor"
        for size in (16, 22, 24, 32, 48, 64, 128, 256):
            assert (icons / f"{size}x{size}" / "apps" / f"{ID}.png").is_file(), size
        assert (icons / "scalable" / "apps" / f"{ID}.svg").is_file()

        desk = Desk()
        try:
            app = desk.start(str(root / "usr" / "bin" / "talsmedja"))
            desk.expect_open("frmLOGIN")
            desk.click("frmLOGIN", "cmbSTÄNG")
            status = desk.exits(app)
            assert status == 0, status
            # A link made draws its QR code with the parts' library, which the packaged
            # program finds where the package put it.
            app = desk.start(str(root / "usr" / "bin" / "talsmedja"), "talsmedja:larare")
            desk.expect_open("frmLÄRARE")
            desk.click("frmLÄRARE", "cmbSKAPA")
            time.sleep(1)  # a program without its parts would have stopped by now
            assert app.poll() is None, errors_of(app)
            desk.click("frmLÄRARE", "cmbSTÄNG")
            status = desk.exits(app)
            assert status == 0, status
        finally:
            desk.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    try:
        main()
    except (Failure, AssertionError) as error:
        print(f"FAIL package: {error!r}")
        print("0 passed, 1 failed")
        sys.exit(1)
