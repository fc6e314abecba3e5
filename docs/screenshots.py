#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays through Talsmedja on a private Xvfb and writes a screenshot of every window
into docs/screenshots/.

    docs/screenshots.py path/to/talsmedja
"""
import re
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "x11"))
from xdesk import Desk  # noqa: E402

OUT = Path(__file__).resolve().parent / "screenshots"
SWEDISH = {"LC_ALL": "sv_SE.UTF-8", "LANG": "sv_SE.UTF-8"}


def shoot(desk, role, name):
    wid = desk.mapped()[role][0]
    subprocess.run(["import", "-window", wid, str(OUT / f"{name}.png")], env=desk.env, check=True)


def main():
    binary = sys.argv[1]
    OUT.mkdir(exist_ok=True)
    desk = Desk()
    try:
        app = desk.start(binary, **SWEDISH)
        desk.expect_open("frmLOGIN")
        desk.click("frmLOGIN", "cmbINFO")
        desk.expect_open("frmLOGIN", "frmINFO")
        shoot(desk, "frmINFO", "info")
        desk.click("frmINFO", "cmbSTÄNG")
        desk.click("frmLOGIN", "cmbLOGIN")
        desk.expect_open("frmLOGIN", "frmFEL")
        shoot(desk, "frmFEL", "fel")
        desk.click("frmFEL", "cmbBACK")
        desk.type("Alva")
        shoot(desk, "frmLOGIN", "login")
        desk.click("frmLOGIN", "cmbLOGIN")
        desk.expect_open("frmALTERNATIV")
        desk.click("frmALTERNATIV", "Option4", at=(6, 8))
        desk.click("frmALTERNATIV", "Option6", at=(6, 8))
        shoot(desk, "frmALTERNATIV", "alternativ")
        desk.click("frmALTERNATIV", "cmbOK")
        desk.expect_open("frmRÄKNA", "frmTIPS")
        shoot(desk, "frmTIPS", "tips")
        desk.type("x")
        desk.expect_open("frmRÄKNA", "frmTIPS", "frmFEL2")
        shoot(desk, "frmFEL2", "fel2")
        desk.click("frmFEL2", "cmbBACK")
        for answer in ["1,5", "0,25", "2", "0,75", "1", "3,5", "1,25", "0,5", "2,5"]:
            desk.type(answer)
            desk.key("Return")
        shoot(desk, "frmRÄKNA", "rakna")
        desk.type("1")
        desk.key("Return")
        desk.click("frmRÄKNA", "cmbSUMMA")
        desk.expect_open("frmSUMMA", "frmTIPS")
        shoot(desk, "frmSUMMA", "summa")
        desk.click("frmSUMMA", "cmbBETYG")
        desk.expect_open("frmSUMMA", "frmTIPS", "frmBETYG")
        shoot(desk, "frmBETYG", "betyg")
        app.kill()

        # The teacher's window with a drill made, and a pupil's choice window for it.
        app = desk.start(binary, "talsmedja:larare", **SWEDISH)
        desk.expect_open("frmLÄRARE")
        desk.type("Tabell 7, vecka 12")
        for control in ["chkPLUS", "chkGÅNGER", "optTABELL", "chkIGEN"]:
            desk.click("frmLÄRARE", control, at=(6, 8))
        desk.click("frmLÄRARE", "txtTABELLER")
        desk.type("2, 5, 10")
        # Made for the desktop program first, and copied as a teacher would.
        desk.click("frmLÄRARE", "cmbSKAPA")
        desk.click("frmLÄRARE", "cmbKOPIERA")
        link = desk.wait(
            "the copied link",
            lambda: desk.run("xclip", "-o", "-selection", "clipboard", check=False).strip(),
        )
        desk.click("frmLÄRARE", "txtSIDA")
        desk.type("https://skola.example/talsmedja/")
        desk.click("frmLÄRARE", "cmbSKAPA")
        time.sleep(0.5)
        shoot(desk, "frmLÄRARE", "larare")
        app.kill()
        app = desk.start(binary, link, **SWEDISH)
        desk.expect_open("frmLOGIN")
        desk.type("Alva")
        desk.click("frmLOGIN", "cmbLOGIN")
        desk.expect_open("frmALTERNATIV")
        shoot(desk, "frmALTERNATIV", "alternativ-larare")
        app.kill()

        # A notice of what a drill cannot be, in the teacher's window: its long message
        # drawn as small as it must be to show whole above its button.
        app = desk.start(binary, "talsmedja:larare", **SWEDISH)
        desk.expect_open("frmLÄRARE")
        desk.click("frmLÄRARE", "optOMRÅDE", at=(6, 8))
        desk.click("frmLÄRARE", "txtFRÅN1")
        desk.type("9")
        desk.click("frmLÄRARE", "cmbSKAPA")
        desk.expect_open("frmLÄRARE", "frmFEL")
        shoot(desk, "frmFEL", "fel-larare")
        app.kill()

        # A teacher's drill whose every answer is 1, played with one miss: the miss coming
        # back, the summary and the grade of the drill.
        app = desk.start(
            binary, "talsmedja:ovning=1&rs=g&tal=1-1.1-1&antal=5&igen=1&k=9c63", **SWEDISH
        )
        desk.expect_open("frmLOGIN")
        desk.type("Alva")
        desk.click("frmLOGIN", "cmbLOGIN")
        desk.expect_open("frmALTERNATIV")
        desk.click("frmALTERNATIV", "cmbOK")
        desk.expect_open("frmRÄKNA")
        for answer in ["2", "1", "1", "1", "1"]:
            desk.type(answer)
            desk.key("Return")
        shoot(desk, "frmRÄKNA", "rakna-igen")
        desk.type("1")
        desk.key("Return")
        desk.click("frmRÄKNA", "cmbSUMMA")
        desk.expect_open("frmSUMMA")
        shoot(desk, "frmSUMMA", "summa-larare")
        desk.click("frmSUMMA", "cmbVISABETYG")
        desk.expect_open("frmSUMMA", "frmBETYG")
        shoot(desk, "frmBETYG", "betyg-larare")
        desk.click("frmBETYG", "Command1")
        # Leaving before handing in asks first; handing in from there opens the hand-in.
        desk.click("frmSUMMA", "cmbSLUTA")
        desk.expect_open("frmSUMMA", "frmOINLÄMNAD")
        shoot(desk, "frmOINLÄMNAD", "oinlamnad")
        desk.click("frmOINLÄMNAD", "cmbLÄMNA")
        desk.expect_open("frmSUMMA", "frmLÄMNA")
        time.sleep(0.5)
        shoot(desk, "frmLÄMNA", "lamna")
        app.kill()

        # A question that misses a number.
        app = desk.start(
            binary,
            "talsmedja:ovning=3&rs=p&niva=latt&form=t&antal=5&igen=1"
            "&titel=Plus%2C+ett+tal+saknas&k=b5ab",
            **SWEDISH,
        )
        desk.expect_open("frmLOGIN")
        desk.type("Alva")
        desk.click("frmLOGIN", "cmbLOGIN")
        desk.expect_open("frmALTERNATIV")
        desk.click("frmALTERNATIV", "cmbOK")
        desk.expect_open("frmRÄKNA")
        time.sleep(0.3)
        shoot(desk, "frmRÄKNA", "rakna-saknas")
        app.kill()

        # Three pupils hand the teacher's drill in, each question read off the accessibility
        # bus, and the teacher reads the class in by pasting their links: the table, the
        # facts missed and slow.
        bus = desk.accessibility_bus()
        reader = Path(__file__).resolve().parents[1] / "tests" / "x11" / "screen_reader.py"
        links = []
        for name, wrong, pause in (("Alva", 0, 0.3), ("Bo", 3, 0.8), ("Cia", 1, 3.2)):
            app = desk.start(binary, link, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **bus, **SWEDISH)
            desk.expect_open("frmLOGIN")
            desk.type(name)
            desk.click("frmLOGIN", "cmbLOGIN")
            desk.expect_open("frmALTERNATIV")
            desk.click("frmALTERNATIV", "cmbOK")
            desk.expect_open("frmRÄKNA")
            # Ten questions, and each one missed once more, answered right as it comes back.
            for answered in range(10 + wrong):
                asked = None
                for _ in range(40):
                    asked = re.search(
                        r"(\d+) (?:Nu kommer missade tal )?gånger (\d+)",
                        desk.run("/usr/bin/python3", str(reader), "question", env=bus, check=False),
                    )
                    if asked:
                        break
                    time.sleep(0.1)
                if not asked:
                    break  # the drill is over: its question no longer reads
                first, second = asked.groups()
                right = int(first) * int(second)
                time.sleep(pause)
                desk.type(str(right + 1 if answered < wrong else right))
                desk.key("Return")
                time.sleep(0.3)
            desk.key("Return")  # the focus went to "Gå till summering"
            desk.expect_open("frmSUMMA")
            desk.click("frmSUMMA", "cmbLÄMNA")
            desk.expect_open("frmSUMMA", "frmLÄMNA")
            desk.click("frmLÄMNA", "cmbKOPIERA")
            links.append(
                desk.wait(
                    "the copied result",
                    lambda: (
                        lambda copied: copied
                        if "resultat=" in copied and copied not in links
                        else None
                    )(desk.run("xclip", "-o", "-selection", "clipboard", check=False).strip()),
                )
            )
            app.kill()
        app = desk.start(binary, "talsmedja:klass", **SWEDISH)
        desk.expect_open("frmKLASS")
        desk.set_clipboard("\n".join(links))
        desk.key("ctrl+v")
        time.sleep(0.5)
        shoot(desk, "frmKLASS", "klass")
        desk.click("frmKLASS", "cmbSTÄNG")
        desk.expect_open("frmKLASS", "frmFRÅGA")
        shoot(desk, "frmFRÅGA", "fraga")
        desk.click("frmFRÅGA", "cmbNEJ")
        desk.click("frmKLASS", "cmbNÄSTA")
        desk.expect_open("frmKLASS", "frmLÄRARE")
        time.sleep(0.5)
        shoot(desk, "frmLÄRARE", "larare-missade")
        app.kill()
    finally:
        desk.close()
    print(f"wrote {len(list(OUT.glob('*.png')))} screenshots to {OUT}")


if __name__ == "__main__":
    main()
