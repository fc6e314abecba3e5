#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program at the command line: options answered without any display, and a
display that is missing or silent reported in one line with status 1.

    command_line_test.py path/to/talsmedja
"""
import os
import subprocess
import sys
import tempfile

BINARY = sys.argv[1]
NO_DISPLAY = {
    k: v
    for k, v in os.environ.items()
    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")
}
failures = []
passed = 0


def absent_display():
    """An X display number that surely has no server: no socket in the folder, none in
    the abstract namespace, no lock file. Other X servers may run beside the tests."""
    try:
        with open("/proc/net/unix", encoding="utf-8") as table:
            listening = table.read()
    except OSError:
        listening = ""
    for number in range(97, 10000):
        if (
            not os.path.exists(f"/tmp/.X11-unix/X{number}")
            and not os.path.exists(f"/tmp/.X{number}-lock")
            and f"/tmp/.X11-unix/X{number}\n" not in listening
        ):
            return f":{number}"
    raise SystemExit("no free X display number")


SILENT = absent_display()


def run(args, **env):
    # A private runtime folder, so that a Wayland socket of the caller's is never found.
    with tempfile.TemporaryDirectory() as runtime:
        environment = dict(NO_DISPLAY, XDG_RUNTIME_DIR=runtime, **env)
        return subprocess.run(
            [BINARY, *args], env=environment, capture_output=True, text=True, timeout=30
        )


def check(what, result, status, stdout=None, stderr_line=None, stdout_has=()):
    global passed
    problems = []
    if result.returncode != status:
        problems.append(f"status {result.returncode}, wanted {status}")
    if stdout is not None and result.stdout != stdout:
        problems.append(f"stdout {result.stdout!r}")
    for part in stdout_has:
        if part not in result.stdout:
            problems.append(f"stdout lacks {part!r}: {result.stdout!r}")
    if stderr_line is not None:
        lines = result.stderr.splitlines()
        if len(lines) != 1 or not all(p in lines[0] for p in stderr_line):
            problems.append(f"stderr {result.stderr!r}, wanted one line with {stderr_line}")
    if problems:
        failures.append(f"{what}: " + "; ".join(problems))
    else:
        passed += 1


for flag in ("--help", "-h"):
    check(flag, run([flag]), 0, stdout_has=("Användning: talsmedja", "--version", "grafiskt"))
check("--version", run(["--version"]), 0, stdout="talsmedja 1.0.0\n")
for args in (["--bogus"], ["-x"], ["fil.txt"], ["--", "x"], ["ftp://skola.example/#ovning=1"]):
    result = run(args)
    check(f"misuse {args}", result, 2, stdout="", stderr_line=(args[0], "talsmedja --help"))
# A link is the program's to read; a second argument after it is not.
result = run(["talsmedja:ovning=1", "extra"])
check("misuse after a link", result, 2, stdout="", stderr_line=("extra", "talsmedja --help"))
check(
    "a link and no display",
    run(["https://skola.example/talsmedja/#ovning=1"]),
    1,
    stdout="",
    stderr_line=("DISPLAY", "grafiskt skrivbord"),
)

# No display: none named, an X display that does not answer, a Wayland socket that is
# not there. Never Qt's abort (status 134) or its advice to reinstall.
check(
    "no display named",
    run([]),
    1,
    stdout="",
    stderr_line=("DISPLAY", "WAYLAND_DISPLAY", "grafiskt skrivbord"),
)
check(
    "a silent X display",
    run([], DISPLAY=SILENT),
    1,
    stdout="",
    stderr_line=(f"DISPLAY={SILENT}", "grafiskt skrivbord"),
)
check(
    "a missing Wayland socket",
    run([], WAYLAND_DISPLAY="wayland-97"),
    1,
    stdout="",
    stderr_line=("WAYLAND_DISPLAY=wayland-97", "grafiskt skrivbord"),
)

for failure in failures:
    print("FAIL", failure)
print(f"{passed} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
