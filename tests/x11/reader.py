# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""The screen reader Linux desktops ship, Orca, on a Desk: a window manager, the
AT-SPI bus, and speech-dispatcher with an output module that writes each utterance
to a file instead of a sound card, so that a test reads what a pupil would hear.

Everything runs in a private HOME and runtime folder, so the reader never meets
another one, and every process is started and ended by its PID.
"""
import os
import re
import subprocess
import tempfile
import time
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

from xdesk import Failure

SWEDISH = {"LANG": "sv_SE.UTF-8", "LC_ALL": "sv_SE.UTF-8", "LANGUAGE": "sv"}


def division_answer(question, wrong=False):
    """What a pupil types for a division heard as (first, second): two decimals with a
    comma, one more than right when `wrong`."""
    first, second = (Decimal(n) for n in question)
    value = (first / second).quantize(Decimal("0.01"), ROUND_HALF_UP)
    return str(value + (1 if wrong else 0)).replace(".", ",")


def as_shown(value):
    """The expected answer as the program writes it: no trailing zeros."""
    return value.rstrip("0").rstrip(",") if "," in value else value


class Reader:
    def __init__(self, desk):
        self.desk = desk
        self.home = Path(tempfile.mkdtemp(prefix="talsmedja-orca-"))
        runtime = self.home / "run"
        runtime.mkdir(mode=0o700)
        (runtime / "speech-dispatcher").mkdir()
        self.spoken = self.home / "spoken.txt"
        self.spoken.touch()
        self.debug = self.home / "orca-debug.out"
        self.env = dict(
            SWEDISH,
            HOME=str(self.home),
            XDG_RUNTIME_DIR=str(runtime),
            XDG_CONFIG_HOME=str(self.home / ".config"),
        )
        self.env.update(desk.accessibility_bus(extra=self.env))
        self.heard_upto = 0

        desk.services.append(self._start(["openbox"]))
        self._configure_speech()
        socket = runtime / "speech-dispatcher" / "speechd.sock"
        desk.services.append(
            self._start(
                [
                    "speech-dispatcher",
                    "--run-single",
                    "--timeout",
                    "0",
                    "--config-dir",
                    str(self.home / "speechd"),
                    "--communication-method",
                    "unix_socket",
                    "--socket-path",
                    str(socket),
                    "--pid-file",
                    str(self.home / "speechd.pid"),
                ]
            )
        )
        desk.wait("speech-dispatcher's socket", socket.exists)
        desk.services.append(
            self._start(
                [
                    "orca",
                    "--replace",
                    "--disable",
                    "braille",
                    "--disable",
                    "braille-monitor",
                    "--debug-file",
                    str(self.debug),
                ]
            )
        )
        self.expect("Skärmläsare på", timeout=30)

    def _start(self, command):
        return subprocess.Popen(
            command,
            env=dict(self.desk.env, **self.env),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )

    def _configure_speech(self):
        """A speech-dispatcher of our own whose only voice appends to a file."""
        config = self.home / "speechd"
        (config / "modules").mkdir(parents=True)
        (self.home / ".libao").write_text("default_driver=null\n")  # no sound card here
        (config / "speechd.conf").write_text(
            "LogLevel 2\n"
            f'LogDir "{self.home}"\n'
            'AudioOutputMethod "libao"\n'
            'AddModule "log" "sd_generic" "log.conf"\n'
            "DefaultModule log\n"
            'LanguageDefaultModule "sv" "log"\n'
            'DefaultLanguage "sv"\n'
        )
        (config / "modules" / "log.conf").write_text(
            f"GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> {self.spoken}\"\n"
            'AddVoice "sv" "MALE1" "sv"\n'
            'GenericLanguage "sv" "sv" "utf-8"\n'
        )

    def leak_suppressions(self):
        """Under LeakSanitizer: Qt keeps a copy of each key event until the reader has
        answered the registry about it, and Orca answers late; copies still waiting when
        the program ends are reported as leaks inside Qt's AT-SPI bridge, not ours."""
        options = os.environ.get("LSAN_OPTIONS")
        if not options:
            return {}
        parts = dict(part.split("=", 1) for part in options.split(":") if "=" in part)
        combined = self.home / "lsan.supp"
        base = Path(parts["suppressions"]).read_text() if "suppressions" in parts else ""
        combined.write_text(base + "leak:libQt6Gui.so\n")
        parts["suppressions"] = str(combined)
        return {"LSAN_OPTIONS": ":".join(f"{k}={v}" for k, v in parts.items())}

    def heard(self):
        """Everything spoken so far, as one text: the reader splits what it says into
        utterances at sentence ends, which the text joins again with a space."""
        lines = self.spoken.read_text().splitlines()
        return " ".join(line.strip() for line in lines if line.strip())

    def expect(self, *phrases, timeout=20.0):
        """Waits until each phrase has been heard, in this order, after what earlier
        expectations consumed; returns what was heard on the way, up to the end of the
        last phrase."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.heard()
            at = self.heard_upto
            for phrase in phrases:
                found = text.find(phrase, at)
                if found < 0:
                    break
                at = found + len(phrase)
            else:
                said = text[self.heard_upto : at]
                self.heard_upto = at
                return said
            if time.monotonic() > deadline:
                raise Failure(
                    f"did not hear {phrases!r} in order; heard since the last "
                    f"step: {text[self.heard_upto:]!r}"
                )
            time.sleep(0.1)

    def next_words(self, pattern, timeout=20.0):
        """Waits for `pattern` (a regular expression) in what is heard next; returns its
        match and consumes what was heard up to its end."""
        deadline = time.monotonic() + timeout
        while True:
            match = re.compile(pattern).search(self.heard(), self.heard_upto)
            if match:
                self.heard_upto = match.end()
                return match
            if time.monotonic() > deadline:
                raise Failure(
                    f"did not hear {pattern!r}; heard since the last step: "
                    f"{self.heard()[self.heard_upto:]!r}"
                )
            time.sleep(0.1)

    def close(self):
        if os.environ.get("TALSMEDJA_KEEP_READER"):
            print(f"the reader's files are in {self.home}")
            return
        subprocess.run(["rm", "-rf", str(self.home)], check=False)
