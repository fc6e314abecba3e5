#!/usr/bin/env python3
"""Builds the Debian package and checks it as a distribution would, then starts the
binary it holds on a bare X server.

    package_test.py BUILD_DIR
"""
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "x11"))
from xdesk import Desk, Failure  # noqa: E402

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

        # Errors fail; warnings are printed for whoever reads the log.
        print(run("lintian", "--fail-on", "error", deb), end="")

        control = run("dpkg-deb", "--field", deb, "Depends")
        for needed in ("libqt6widgets6", "fonts-liberation"):
            assert needed in control, control

        root = scratch / "root"
        run("dpkg-deb", "-x", deb, root)
        share = root / "usr" / "share"
        run("desktop-file-validate", share / "applications" / f"{ID}.desktop")
        run("appstreamcli", "validate", "--no-net", share / "metainfo" / f"{ID}.metainfo.xml")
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
