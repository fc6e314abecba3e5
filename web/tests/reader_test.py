#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind pupil plays the page with the real Orca, and a teacher reads a class in, by
keyboard only and with no Orca command, in a browser on a private X server with a window
manager: Chromium (with its renderer's accessibility forced on) or Firefox ESR
(GNOME_ACCESSIBILITY=1). Orca's speech goes through speech-dispatcher to a file, and the
test reads what was said.

It fails if a key does not reach its box (the words that follow never come), if the
focus leaves the page (what is heard next is the browser's, not the page's), or if
anything is said twice or not at all.

    reader_test.py chromium|firefox path/to/site path/to/talsmedja.js
"""
import functools
import json
import http.server
import re
import subprocess
import sys
import threading
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tests" / "x11"))

from reader import Reader, as_shown, division_answer  # noqa: E402
from xdesk import Desk, Failure  # noqa: E402


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        ".js": "text/javascript",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".woff2": "font/woff2",
    }

    def log_message(self, *args):
        pass


def serve(site):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=site)
    )
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def browser(engine, reader, address):
    home = reader.home
    if engine == "chromium":
        # A Swedish browser that offers no translation of a Swedish page.
        (home / "chromium" / "Default").mkdir(parents=True)
        (home / "chromium" / "Default" / "Preferences").write_text(
            json.dumps({"intl": {"accept_languages": "sv-SE,sv"}, "translate": {"enabled": False}})
        )
        command = [
            "chromium",
            "--no-sandbox",
            "--force-renderer-accessibility",
            "--no-first-run",
            "--disable-gpu",
            f"--user-data-dir={home / 'chromium'}",
            "--lang=sv-SE",
            "--window-position=0,0",
            "--window-size=1024,768",
            "--disable-translate",
            "--disable-features=Translate",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--password-store=basic",
            address,
        ]
        env = {}
    else:
        profile = home / "firefox"
        profile.mkdir()
        (profile / "user.js").write_text(
            "\n".join(
                f'user_pref("{name}", {value});'
                for name, value in [
                    ("intl.accept_languages", '"sv-SE"'),
                    ("browser.shell.checkDefaultBrowser", "false"),
                    ("browser.startup.homepage_override.mstone", '"ignore"'),
                    ("startup.homepage_welcome_url", '""'),
                    ("startup.homepage_welcome_url.additional", '""'),
                    ("datareporting.policy.dataSubmissionEnabled", "false"),
                    ("datareporting.policy.firstRunURL", '""'),
                    ("toolkit.telemetry.reportingpolicy.firstRun", "false"),
                    ("browser.aboutwelcome.enabled", "false"),
                    ("trailhead.firstrun.didSeeAboutWelcome", "true"),
                    ("browser.translations.enable", "false"),
                    ("services.settings.server", '"http://127.0.0.1:9/"'),
                    ("network.captive-portal-service.enabled", "false"),
                    ("network.connectivity-service.enabled", "false"),
                    ("app.update.disabledForTesting", "true"),
                    ("browser.startup.page", "0"),
                    ("browser.startup.homepage", '"about:blank"'),
                    ("browser.startup.firstrunSkipsHomepage", "true"),
                    ("browser.newtabpage.enabled", "false"),
                    ("browser.tabs.warnOnClose", "false"),
                    ("browser.sessionstore.resume_from_crash", "false"),
                    ("browser.uitour.enabled", "false"),
                ]
            )
            + "\n"
        )
        command = [
            "firefox-esr",
            "--no-remote",
            "--profile",
            str(profile),
            "--width",
            "1024",
            "--height",
            "768",
            address,
        ]
        env = {"GNOME_ACCESSIBILITY": "1"}
    return subprocess.Popen(
        command,
        env=dict(reader.desk.env, **reader.env, **env),
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )


def once(reader, said, *phrases):
    """Each phrase was heard once in `said`, not twice."""
    for phrase in phrases:
        count = said.count(phrase)
        if count != 1:
            raise Failure(f"heard {phrase!r} {count} times in {said!r}")


def left_little(said):
    """Moving from window to window, the reader says it left the window it was in once,
    and not every frame of it."""
    if said.count("lämnar panel") > 1:
        raise Failure(f"heard 'lämnar panel' {said.count('lämnar panel')} times in {said!r}")


def play(desk, reader):
    QUESTION = r"(\d+) delat med (\d+)"
    # The page has loaded, the pupil hears where they are, and the keys go to its name box.
    said = reader.expect("Talsmedja, Login. Inloggning", "Skriv ditt namn", timeout=60)
    once(reader, said, "Inloggning")
    reader.expect("Fokusläge")
    desk.type("Bo")

    desk.key("Tab")
    reader.expect("Logga in med namnet")
    desk.key("Return")
    said = reader.expect(
        "Talsmedja, Alternativ", "Välj räknesätt och svårighetsnivå", "Nästa, börja räkna"
    )
    once(reader, said, "Välj räknesätt och svårighetsnivå")
    left_little(said)
    desk.key("Tab")
    reader.expect("Addition")
    desk.key("Down", "Down", "Down")
    reader.expect("Division")
    desk.key("Tab")
    reader.expect("Lätt")
    desk.key("space")
    desk.key("Tab")
    reader.expect("Nästa, börja räkna")
    desk.key("Return")

    # The quiz window says its question as the focus enters it, then the answer box;
    # the tip, which opened behind it, says its advice.
    question = reader.next_words(r"Räkna\. " + QUESTION).groups()
    said = reader.expect(
        "Skriv svaret med siffror",
        "Tips. Du räknar just nu delat och för att undvika "
        "problem har jag gjort så att du skall svara med två decimaler.",
    )
    once(reader, said, "Tips.")

    answer, shown = division_answer, as_shown

    news = []  # every piece of news, each to be heard exactly once
    for turn in range(3):
        wrong = turn == 2
        desk.type(answer(question, wrong))
        desk.key("Return")
        mark = f"Fel, rätt svar {shown(answer(question))}" if wrong else "Rätt"
        match = reader.next_words(re.escape(mark) + r"\. " + QUESTION)
        news.append(match.group(0))
        question = match.groups()

    # An empty answer: the notice says its message once, then its button; back in the
    # quiz, the question and the box, and the keys reach the box again.
    desk.key("Return")
    said = reader.expect(
        "Fel. Det saknas någon uppgift, fyll i denna och försök sedan igen.", "Tillbaka"
    )
    once(reader, said, "Det saknas")
    desk.key("Return")
    reader.expect(f"Räkna. {question[0]} delat med {question[1]}", "Skriv svaret med siffror")
    # A forbidden letter: the other notice.
    desk.type("a")
    said = reader.expect(
        "Fel. Du har använt otillåtna tecken i ditt svar var god försök igen.", "Tillbaka"
    )
    once(reader, said, "otillåtna")
    desk.key("Return")
    reader.expect(f"Räkna. {question[0]} delat med {question[1]}", "Skriv svaret med siffror")

    for turn in range(3, 10):
        desk.type(answer(question))
        desk.key("Return")
        if turn < 9:
            match = reader.next_words(r"Rätt\. " + QUESTION)
            news.append(match.group(0))
            question = match.groups()
    reader.expect("Rätt. Övningen är klar. Gå till summeringen")
    desk.key("Return")
    said = reader.expect("Summering. Bo, 10 besvarade tal, 9 rätta svar, 90 procent", "Starta om")
    once(reader, said, "Summering")
    left_little(said)
    desk.key("Tab")
    reader.expect("Stäng programmet")
    desk.key("Tab")
    reader.expect("Visa betyg")
    desk.key("Return")
    said = reader.expect(
        "Betyg. Division på nivån Lätt. Du klarar detta räknesätt på denna " "nivå galant",
        "Stäng betyget",
    )
    once(reader, said, "Betyg.")
    desk.key("Return")
    # The summary is active again, and the focus where it was.
    reader.expect("Visa betyg")
    desk.key("Tab")
    reader.expect("Starta om")
    desk.key("shift+Tab")
    reader.expect("Visa betyg")
    desk.key("shift+Tab")
    reader.expect("Stäng programmet")
    desk.key("Return")
    # The tip is left, and takes the focus.
    reader.expect("Tips. Du räknar", "Stäng")
    heard = reader.heard()
    for phrase in set(news):
        if heard.count(phrase) != news.count(phrase):
            raise Failure(
                f"heard {phrase!r} {heard.count(phrase)} times, not "
                f"{news.count(phrase)}: {heard!r}"
            )


# A teacher's drill (times tables 2, 5 and 10, five questions, misses back again),
# as its link opens the page.
TEACHERS_DRILL = "#ovning=1&rs=g&tabell=2.5.10&antal=5&igen=1&titel=Tabell+7&k=8240"


def teachers_drill(desk, reader):
    """The choice window of a teacher's drill is heard with the drill's title and what it
    practises, and the pupil goes on with "Nästa"."""
    reader.expect("Fokusläge", timeout=60)
    desk.type("Ea")
    desk.key("Tab")
    reader.expect("Logga in med namnet")
    desk.key("Return")
    said = reader.expect(
        "Talsmedja, Alternativ",
        "Tabell 7. Multiplikation, tabellerna 2, 5 och 10, 5 tal, missade tal kommer tillbaka",
        "Nästa, börja räkna",
    )
    once(reader, said, "Tabell 7. Multiplikation")
    desk.key("Return")
    reader.next_words(r"Räkna\. \d+ gånger \d+")


def teacher_hears_the_class(desk, reader, links):
    """A teacher reads the class in by pasting: hears what was read and the notice of a
    result of another drill, naming its pupil; then the table, a row's name and a cell
    with its column's header."""
    reader.expect("Fokusläge", timeout=60)
    reader.expect("Klassens resultat. Ingen övning än", "Klistra in elevernas resultatlänkar")
    desk.set_clipboard("\n".join([links["Ada"], links["Bo"], links["Örjan"]]))
    desk.key("ctrl+v")
    said = reader.expect("2 resultat inlästa. Örjan: resultatet gäller en annan övning.")
    once(reader, said, "Örjan: resultatet")
    desk.key("Tab")
    reader.expect("Läs QR-koder från eleverna")
    desk.key("Tab")
    # The keyboard stands on the first pupil's name, as on the desktop.
    reader.expect("Elevernas resultat", "tabell med 3 rader 5 kolumner", "Ada")
    desk.key("Right")
    reader.expect("Rätt kolumnrubrik", "10 av 10", "kolumn 2")
    desk.key("Down")
    reader.expect("0 av 10", "rad 3")
    desk.key("Tab")
    reader.expect("Tal som missades eller gick långsamt, med antal elever", "Tal kolumnrubrik")


def main():
    engine, site, module = sys.argv[1], sys.argv[2], sys.argv[3]
    server, address = serve(site)
    # Pupils' result links, made by the module itself: {name: link}.
    made = subprocess.run(
        ["node", str(HERE / "results.mjs"), module, "2"], capture_output=True, text=True, check=True
    )
    links = dict(line.split(" ", 1) for line in made.stdout.splitlines())
    passed = failed = 0
    for name, play_it, opened in (
        ("a drill", play, address),
        ("a teacher's drill", teachers_drill, address + TEACHERS_DRILL),
        (
            "the class's results",
            lambda desk, reader: teacher_hears_the_class(desk, reader, links),
            address + "#klass",
        ),
    ):
        desk = Desk()
        try:
            reader = Reader(desk)
            desk.readers.append(reader)
            desk.services.append(browser(engine, reader, opened))
            play_it(desk, reader)
            passed += 1
        except Failure as error:
            print(f"FAIL {engine}, {name}: {error}")
            failed += 1
        finally:
            desk.close()
    server.shutdown()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
