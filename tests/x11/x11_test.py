#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the built program on a bare X server with real X input events.

Offscreen, every shown window is active at once, which hides faults in activation and
keyboard focus: here nothing but the program itself decides where the keys go.

    x11_test.py path/to/talsmedja [scenario ...]
"""
import os
import re
import subprocess
import sys
import tempfile
import time

from pathlib import Path


from reader import Reader, as_shown, division_answer
from xdesk import Desk, Failure, errors_of

HERE = Path(__file__).resolve().parent

SWEDISH = {"LC_ALL": "sv_SE.UTF-8", "LANG": "sv_SE.UTF-8"}


def pick(desk, role, option):
    """Clicks an option button on its round indicator."""
    desk.click(role, option, at=(6, 8))


def log_in(desk, name):
    desk.expect_open("frmLOGIN")
    desk.type(name)
    desk.click("frmLOGIN", "cmbLOGIN")
    desk.expect_open("frmALTERNATIV")


def ten_answers(desk, answer="5"):
    for _ in range(10):
        desk.type(answer)
        desk.key("Return")


def login_and_choice(desk, binary):
    app = desk.start(binary)
    windows = desk.expect_open("frmLOGIN")
    assert windows["frmLOGIN"][1] == "Talsmedja - Login", windows
    assert desk.focus_role() == "frmLOGIN"
    state = desk.run("xprop", "-id", windows["frmLOGIN"][0], "_NET_WM_STATE")
    assert "_NET_WM_STATE_SKIP_TASKBAR" in state, state
    # The program says who it is: the class its desktop file names, the desktop file
    # itself for KDE and GNOME, and an icon.
    identity = desk.run(
        "xprop",
        "-id",
        windows["frmLOGIN"][0],
        "WM_CLASS",
        "_KDE_NET_WM_DESKTOP_FILE",
        "_GTK_APPLICATION_ID",
        "_NET_WM_ICON",
    )
    assert 'WM_CLASS(STRING) = "talsmedja", "talsmedja"' in identity, identity
    assert '_KDE_NET_WM_DESKTOP_FILE(UTF8_STRING) = "se.talsmedja.Talsmedja"' in identity
    assert '_GTK_APPLICATION_ID(UTF8_STRING) = "se.talsmedja.Talsmedja"' in identity
    assert "_NET_WM_ICON(CARDINAL) = " in identity, identity  # absent: "not found."

    desk.click("frmLOGIN", "cmbLOGIN")  # no name yet
    windows = desk.expect_open("frmLOGIN", "frmFEL")
    assert windows["frmFEL"][1] == "Talsmedja - Fel", windows
    desk.click("frmFEL", "cmbBACK")
    desk.expect_open("frmLOGIN")
    # The keys must reach the name box without a click: only then does a name exist.
    desk.wait("focus back in the login window", lambda: desk.focus_role() == "frmLOGIN")
    desk.type("Bo")
    desk.click("frmLOGIN", "cmbLOGIN")
    windows = desk.expect_open("frmALTERNATIV")
    assert windows["frmALTERNATIV"][1] == "Talsmedja - Alternativ", windows

    desk.click("frmALTERNATIV", "cmbOK")  # nothing chosen
    desk.expect_open("frmALTERNATIV", "frmFEL")
    desk.click("frmFEL", "cmbBACK")
    pick(desk, "frmALTERNATIV", "Option3")
    desk.click("frmALTERNATIV", "cmbOK")  # no level
    desk.expect_open("frmALTERNATIV", "frmFEL")
    desk.click("frmFEL", "cmbBACK")
    pick(desk, "frmALTERNATIV", "Option6")
    desk.click("frmALTERNATIV", "cmbOK")
    windows = desk.expect_open("frmRÄKNA")
    assert windows["frmRÄKNA"][1] == "Talsmedja - Börja Räkna", windows
    assert desk.focus_role() == "frmRÄKNA"
    return app


def whole_drill(desk, binary):
    app = login_and_choice(desk, binary)
    # At arm's length on a 1024 × 768 screen, as the page draws them: half as large again,
    # every control at least 24 pixels.
    assert abs(desk.scale("frmRÄKNA") - 1.5) < 0.01, desk.box("frmRÄKNA")
    desk.type("1a")
    desk.expect_open("frmRÄKNA", "frmFEL2")
    desk.click("frmFEL2", "cmbBACK")
    desk.expect_open("frmRÄKNA")
    desk.wait("focus back in the quiz window", lambda: desk.focus_role() == "frmRÄKNA")
    # Typing goes on in the answer box. Ctrl+H erases as Backspace does (the "1" typed
    # before the letter), without a notice. Ctrl+V types control character 22: refused,
    # and nothing pasted, so Enter then finds the box empty; Enter again presses
    # "Tillbaka".
    desk.key("ctrl+h")
    subprocess.run(
        ["xclip", "-selection", "clipboard", "-loops", "1"],
        input="7",
        env=desk.env,
        text=True,
        check=True,
        timeout=5,
    )
    desk.key("ctrl+v")
    desk.expect_open("frmRÄKNA", "frmFEL2")
    desk.key("Return")
    desk.expect_open("frmRÄKNA")
    desk.wait("focus back in the quiz window", lambda: desk.focus_role() == "frmRÄKNA")
    desk.key("Return")
    desk.expect_open("frmRÄKNA", "frmFEL")
    desk.key("Return")
    desk.expect_open("frmRÄKNA")
    desk.wait("focus back in the quiz window", lambda: desk.focus_role() == "frmRÄKNA")
    # Ten answers end the drill, one of them marked by Ctrl+M, and only then does
    # "Gå till summering" show and lead on.
    desk.type("5")
    desk.key("ctrl+m")
    for _ in range(9):
        desk.type("5")
        desk.key("Return")
    desk.click("frmRÄKNA", "cmbSUMMA")
    desk.expect_open("frmSUMMA")
    desk.click("frmSUMMA", "cmbBETYG")
    windows = desk.expect_open("frmSUMMA", "frmBETYG")
    assert windows["frmBETYG"][1] == "Talsmedja", windows  # no caption: the program's name
    desk.click("frmBETYG", "Command1")
    desk.expect_open("frmSUMMA")
    desk.click("frmSUMMA", "cmbSTÄNG")
    return app


def about_window(desk, binary):
    app = desk.start(binary)
    desk.expect_open("frmLOGIN")
    desk.click("frmLOGIN", "cmbINFO")
    desk.expect_open("frmLOGIN", "frmINFO")
    assert desk.focus_role() == "frmINFO"
    desk.click("frmINFO", "cmbSTÄNG")
    desk.expect_open("frmLOGIN")
    desk.wait("focus back in the login window", lambda: desk.focus_role() == "frmLOGIN")
    desk.click("frmLOGIN", "cmbSTÄNG")
    return app


def division_and_selection(desk, binary):
    app = desk.start(binary, **SWEDISH)
    log_in(desk, "Cy")
    pick(desk, "frmALTERNATIV", "Option4")
    pick(desk, "frmALTERNATIV", "Option5")
    desk.click("frmALTERNATIV", "cmbOK")
    desk.expect_open("frmRÄKNA", "frmTIPS")
    assert desk.focus_role() == "frmRÄKNA"

    # The X11 selection pasted by a middle click meets the answer box's filter.
    selection = subprocess.Popen(
        ["xclip", "-selection", "primary", "-loops", "1"],
        stdin=subprocess.PIPE,
        env=desk.env,
        text=True,
    )
    selection.communicate("4a")
    desk.click("frmRÄKNA", "txtSvar", button=2)
    desk.expect_open("frmRÄKNA", "frmTIPS", "frmFEL2")
    desk.click("frmFEL2", "cmbBACK")
    desk.expect_open("frmRÄKNA", "frmTIPS")

    ten_answers(desk, "0,5")
    desk.click("frmRÄKNA", "cmbSUMMA")
    desk.expect_open("frmSUMMA", "frmTIPS")
    desk.click("frmSUMMA", "cmbSTÄNG")
    desk.expect_open("frmTIPS")
    time.sleep(0.3)
    assert app.poll() is None, "the program ended while the tip was open"
    desk.click("frmTIPS", "Command1")
    return app


def teacher_link(desk, binary):
    """A teacher sets a table drill by keyboard alone, copies its link and finds the
    same link in the QR code the window shows; the link then opens the drill."""
    app = desk.start(binary, "talsmedja:larare", **SWEDISH)
    desk.expect_open("frmLÄRARE")
    assert abs(desk.scale("frmLÄRARE") - 1.0) < 0.01, "its own controls are large enough"
    desk.type("Tabell 7")
    keys = ["Tab", "space", "Tab", "Tab", "space", "Tab", "Tab", "Down", "Down", "Tab"]
    for key in keys:  # addition off, multiplication on, tables chosen
        desk.key(key)
    desk.type("10, 2 5")
    # Past what the question asks for, to the count; missed questions come back; the
    # link made, then copied.
    for key in ["Tab", "Tab", "Tab", "space", "Tab", "Tab", "Return", "Tab", "Tab", "Return"]:
        desk.key(key)
    link = desk.wait(
        "the copied link",
        lambda: desk.run("xclip", "-o", "-selection", "clipboard", check=False).strip(),
    )
    assert link.startswith(
        "talsmedja:ovning=1&rs=g&tabell=2.5.10&antal=10&igen=1&titel=Tabell+7&k="
    ), link

    picture = Path(tempfile.mkdtemp()) / "larare.png"
    wid = desk.mapped()["frmLÄRARE"][0]
    desk.run("import", "-window", wid, str(picture))
    decoded = desk.run("zbarimg", "-q", "--raw", str(picture), check=False).strip()
    assert decoded == link, (decoded, link)
    desk.click("frmLÄRARE", "cmbSTÄNG")
    assert desk.exits(app) == 0

    app = desk.start(binary, link, **SWEDISH)
    log_in(desk, "Ea")
    desk.expect_open("frmALTERNATIV")
    desk.click("frmALTERNATIV", "cmbOK")
    desk.expect_open("frmRÄKNA")
    app.kill()
    app.wait()
    return None


def screen_reader(desk, binary):
    """A pupil with a screen reader: the question is read through AT-SPI, the answer
    typed with real keys, and the mark read back."""
    bus = desk.accessibility_bus()
    app = desk.start(binary, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **bus)
    log_in(desk, "Dag")
    pick(desk, "frmALTERNATIV", "Option3")
    pick(desk, "frmALTERNATIV", "Option5")

    def listen(seconds):
        listener = subprocess.Popen(
            ["/usr/bin/python3", str(HERE / "screen_reader.py"), "listen", str(seconds)],
            env=dict(desk.env, **bus),
            stdout=subprocess.PIPE,
            text=True,
        )
        assert listener.stdout.readline().strip() == "listening"
        return listener

    # The quiz window is made and drawn before it shows, and a reader reads it whole as it
    # shows: none of its names is told one change at a time as it is made (a busy
    # computer's reader would work through them all before it came to the window).
    listener = listen(2)
    desk.click("frmALTERNATIV", "cmbOK")
    desk.expect_open("frmRÄKNA")
    announced = listener.communicate()[0].splitlines()
    assert not any(
        a.startswith(("name Räkna.", "name Frågan", "name Poäng")) for a in announced
    ), announced

    def read(what):
        return desk.run("/usr/bin/python3", str(HERE / "screen_reader.py"), what, env=bus).strip()

    for turn in range(4):
        question = desk.wait("the question on the accessibility bus", lambda: read("question"))
        first, sign, second = question.split()
        assert sign == "gånger", question  # the sign as a word, not "stjärna"
        product = int(first) * int(second)
        answer = product if turn < 3 else product + 1
        listener = listen(2)
        desk.type(str(answer))
        desk.key("Return")
        expected = "Rätt" if turn < 3 else f"Fel, rätt svar {product}"
        mark = read("mark")
        assert mark == expected, (question, answer, mark)
        # What a screen reader heard: the mark, and the answered counter raised.
        announced = listener.communicate()[0].splitlines()
        # The mark and the next question, said as news, and carried by the description
        # of the answer box, which keeps the focus. When the same question is drawn
        # twice in a row, the description does not change and only the news is heard.
        assert any(
            a.startswith((f"description {expected}. ", f"name {expected}. ")) for a in announced
        ), announced
        assert f"name {turn + 1}" in announced, announced
    app.kill()
    app.wait()
    return None


def small_screen(screen, tip_at):
    """A screen too small for the windows' usual places: every window stays wholly on
    it where it can, the tip where it fits and moved the least distance where not, and
    a whole division drill plays by keyboard to the program's end."""

    def scenario(desk, binary):
        app = desk.start(binary, **SWEDISH)
        desk.expect_open("frmLOGIN")
        assert desk.on_screen("frmLOGIN"), desk.box("frmLOGIN")
        desk.type("Ed")
        desk.key("Tab", "Return")  # Enter presses "Logga In"
        desk.expect_open("frmALTERNATIV")
        # 329 pixels wide: on a 320-pixel screen the window shows its left edge.
        x, y, w, h = desk.box("frmALTERNATIV")
        assert x >= 0 and y >= 0 and (x + w <= desk.screen[0] or x == 0), (x, y, w, h)
        pick(desk, "frmALTERNATIV", "Option4")
        pick(desk, "frmALTERNATIV", "Option5")
        desk.click("frmALTERNATIV", "cmbOK")
        desk.expect_open("frmRÄKNA", "frmTIPS")
        assert desk.on_screen("frmTIPS"), desk.box("frmTIPS")
        assert desk.geometry("frmTIPS") == tip_at, desk.box("frmTIPS")
        assert desk.focus_role() == "frmRÄKNA"
        ten_answers(desk, "0,5")
        desk.key("Return")  # the focus is on "Gå till summering"
        desk.expect_open("frmSUMMA", "frmTIPS")
        desk.key("Tab", "Return")  # "Stäng"
        desk.expect_open("frmTIPS")
        desk.click("frmTIPS", "Command1")
        return app

    scenario.__name__ = f"small_screen_{screen}"
    scenario.screen = screen
    return scenario


def heard_opening(desk, binary, link, drill):
    """A pupil with Orca opens a teacher's link and logs in: the choice window is heard
    with `drill` (its title and what it practises), and "Nästa" starts it. The app and
    the reader."""
    reader = Reader(desk)
    desk.readers.append(reader)
    app = desk.start(
        binary,
        link,
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        **reader.env,
        **reader.leak_suppressions(),
    )
    reader.expect("Talsmedja, Login", "Skriv ditt namn")
    desk.type("Ea")
    desk.key("Tab")
    reader.expect("Logga in med namnet")
    desk.key("Return")
    reader.expect("Talsmedja, Alternativ", drill, "Nästa, börja räkna")
    desk.key("Return")
    return app, reader


def teachers_drill_heard(desk, binary):
    """A pupil with Orca opens a teacher's link: the choice window is heard with the
    drill's title and what it practises, and "Nästa" starts it."""
    app, reader = heard_opening(
        desk,
        binary,
        "talsmedja:ovning=1&rs=g&tabell=2.5.10&antal=5&igen=1&titel=Tabell+7&k=8240",
        "Lärarens övning: Tabell 7. Multiplikation, tabellerna 2, 5 och 10, 5 tal, "
        "missade tal kommer tillbaka",
    )
    reader.next_words(r"Räkna\. \d+ gånger \d+")
    app.kill()
    app.wait()
    return None


def blind_pupil(desk, binary):
    """A blind pupil plays a whole division drill by keyboard with Orca, and hears in
    order: the question, each mark with the next question, the notices, the tip, the
    end of the drill and where the focus went, the summary and the grade."""
    reader = Reader(desk)
    desk.readers.append(reader)
    app = desk.start(
        binary, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **reader.env, **reader.leak_suppressions()
    )
    reader.expect("Talsmedja, Login", "Skriv ditt namn")
    desk.type("Bo")
    desk.key("Tab")
    reader.expect("Logga in med namnet")
    desk.key("Return")
    reader.expect("Talsmedja, Alternativ", "Nästa, börja räkna")
    desk.key("Tab")
    reader.expect("Addition")
    desk.key("Down", "Down", "Down")
    reader.expect("Division")
    desk.key("space", "Tab")
    reader.expect("Lätt")
    desk.key("space", "Tab")
    reader.expect("Nästa, börja räkna")
    desk.key("space")

    # The quiz window says its question as it opens, in reading order with the sign as
    # a word; the tip, which opened behind it, says its advice, with the answer box
    # (until the pupil does something, however late the reader comes to the box).
    QUESTION = r"(\d+) delat med (\d+)"
    question = reader.next_words(r"Räkna\. " + QUESTION).groups()
    reader.expect(
        "Ditt svar",
        "Tips. Du räknar just nu delat och för att undvika problem "
        "har jag gjort så att du skall svara med två decimaler.",
    )

    answer, shown = division_answer, as_shown

    correct = 0
    for turn in range(10):
        wrong = turn == 1
        desk.type(answer(question, wrong))
        desk.key("Return")
        mark = f"Fel, rätt svar {shown(answer(question))}" if wrong else "Rätt"
        correct += not wrong
        if turn < 9:
            # The mark, then the next question.
            question = reader.next_words(re.escape(mark) + r"\. " + QUESTION).groups()
        else:
            # The mark, that the drill is over, and where the focus went.
            reader.expect(f"{mark}. Övningen är klar. Gå till summeringen", "tryckknapp")
        if turn == 2:
            # An empty answer: the notice says its message; back in the quiz nothing
            # stale is said about the mark that the screen no longer shows.
            desk.key("Return")
            reader.expect(
                "Fel. Det saknas någon uppgift, fyll i denna och försök sedan igen.", "Tillbaka"
            )
            desk.key("Return")
            said = reader.expect(
                f"Räkna. {question[0]} delat med {question[1]}", "Ditt svar", "text"
            )
            assert "Rätt" not in said and "Fel," not in said, said
            # A forbidden letter: the other notice, with its own message.
            desk.type("a")
            reader.expect(
                "Fel. Du har använt otillåtna tecken i ditt svar var god försök igen.", "Tillbaka"
            )
            desk.key("Return")
            reader.expect(f"Räkna. {question[0]} delat med {question[1]}", "Ditt svar")

    desk.key("Return")
    reader.expect(
        f"Summering. Bo, 10 besvarade tal, {correct} rätta svar, " f"{correct * 10} procent",
        "Starta om",
    )
    desk.key("Tab")
    reader.expect("Stäng programmet")
    desk.key("Tab")
    reader.expect("Visa betyg")
    desk.key("Return")
    reader.expect(
        "Betyg. Division på nivån Lätt. Du klarar detta räknesätt på denna nivå " "galant",
        "Stäng betyget",
    )
    desk.key("Return")
    reader.expect("Visa betyg")
    desk.key("shift+Tab")
    reader.expect("Stäng programmet")
    desk.key("Return")
    desk.expect_open("frmTIPS")
    desk.click("frmTIPS", "Command1")
    return app


def missing_number_heard(desk, binary):
    """A pupil with Orca plays a teacher's drill whose questions miss a number: hears each
    as a question ("3 plus vad blir 9", "Vad plus 2 blir 7"), the number it missed after a
    wrong answer, and the next question."""
    app, reader = heard_opening(
        desk,
        binary,
        "talsmedja:ovning=3&rs=p&niva=latt&form=t&antal=5&igen=1"
        "&titel=Plus%2C+ett+tal+saknas&k=b5ab",
        "Lärarens övning: Plus, ett tal saknas. Addition, nivån Lätt, 5 tal, ett tal saknas",
    )
    question = r"(\d+|Vad) plus (\d+|vad) blir (\d+)"
    heard = reader.next_words(r"Räkna\. " + question)
    for turn in range(3):
        first, second, result = heard.groups()
        missing = int(result) - int(second if first == "Vad" else first)
        wrong = turn == 0
        desk.type(str(missing + 1 if wrong else missing))
        desk.key("Return")
        mark = f"Fel, rätt svar {missing}" if wrong else "Rätt"
        heard = reader.next_words(re.escape(mark) + r"\. " + question)
    app.kill()
    app.wait()
    return None


def result_links(count):
    """Pupils' result links, made by the program's own drill: {name: link}, with Örjan's of
    another drill."""
    maker = os.environ["TALSMEDJA_RESULT_LINKS"]
    lines = subprocess.run([maker, str(count)], capture_output=True, text=True, check=True)
    return dict(line.split(" ", 1) for line in lines.stdout.splitlines())


def teacher_hears_the_class(desk, binary):
    """A teacher with Orca reads the class in by pasting: hears what was read and the
    notice of a result of another drill, naming its pupil; then the table's rows, and a
    cell with its column's header."""
    links = result_links(2)
    reader = Reader(desk)
    desk.readers.append(reader)
    app = desk.start(
        binary,
        "talsmedja:klass",
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        **reader.env,
        **reader.leak_suppressions(),
    )
    reader.expect(
        "Talsmedja, Klassens resultat",
        "Klassens resultat. Ingen övning än: klistra in elevernas resultatlänkar",
        "Klistra in elevernas resultatlänkar",
    )
    desk.set_clipboard("\n".join([links["Ada"], links["Bo"], links["Örjan"]]))
    desk.key("ctrl+v")
    reader.expect("2 resultat inlästa. Örjan: resultatet gäller en annan övning.")
    desk.key("Tab")
    reader.expect("Läs QR-koder från eleverna")
    desk.key("Tab")
    reader.expect("Elevernas resultat", "tabell med 2 rader 5 kolumner")
    desk.key("Down")
    reader.expect("Bo. 0 av 10. 10.")
    desk.key("Up")
    reader.expect("Ada. 10 av 10. 0.")
    desk.key("Right")
    reader.expect("Rätt kolumnrubrik", "10 av 10")
    desk.key("Tab")
    reader.expect("Tal som missades eller gick långsamt, med antal elever", "tabell med")
    app.kill()
    app.wait()
    return None


def wayland_desktop(desk, binary):
    """On a Wayland desktop with XWayland, the program still opens on the X server,
    where it may place its windows and keep them out of the task bar."""
    env = dict(desk.env, WAYLAND_DISPLAY="wayland-talsmedja-test", XDG_SESSION_TYPE="wayland")
    del env["QT_QPA_PLATFORM"]
    app = subprocess.Popen(
        [binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True
    )
    desk.expect_open("frmLOGIN")
    desk.click("frmLOGIN", "cmbSTÄNG")
    return app


SCENARIOS = {
    f.__name__: f
    for f in (
        login_and_choice,
        whole_drill,
        about_window,
        division_and_selection,
        teacher_link,
        screen_reader,
        blind_pupil,
        teachers_drill_heard,
        teacher_hears_the_class,
        missing_number_heard,
        wayland_desktop,
        small_screen("320x240", (123, 0)),
        small_screen("640x480", (350, 0)),
    )
}


def main():
    binary = sys.argv[1]
    names = sys.argv[2:] or [n for n in SCENARIOS if n != "login_and_choice"]
    passed = failed = 0
    for name in names:
        desk = Desk(getattr(SCENARIOS[name], "screen", "1024x768"))
        app = None
        try:
            app = SCENARIOS[name](desk, binary)
            if app is not None:
                status = desk.exits(app)
                if status != 0:
                    raise Failure(f"exit status {status}: {errors_of(app)[-3000:]}")
            print(f"ok   {name}")
            passed += 1
        except (Failure, AssertionError) as error:
            print(f"FAIL {name}: {error!r}")
            failed += 1
            if app and app.poll() is None:
                app.kill()
        finally:
            desk.close()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
