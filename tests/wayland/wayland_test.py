#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where there is Wayland but no X server, the program runs natively on Wayland.

A headless Weston is the compositor; the client's own protocol log (WAYLAND_DEBUG)
shows the login window being made as a Wayland toplevel with its caption.

    wayland_test.py path/to/talsmedja
"""
import os
import subprocess
import sys
import tempfile
import time


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        env = {
            k: v
            for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")
        }
        env["XDG_RUNTIME_DIR"] = runtime
        weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=talsmedja-test", "--idle-time=0"],
            env=env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        try:
            deadline = time.monotonic() + 10
            while not os.path.exists(os.path.join(runtime, "talsmedja-test")):
                if time.monotonic() > deadline:
                    raise AssertionError("weston did not start")
                time.sleep(0.05)
            app = subprocess.Popen(
                [binary],
                env=dict(env, WAYLAND_DISPLAY="talsmedja-test", WAYLAND_DEBUG="client"),
                stdout=subprocess.DEVNULL,
                stderr=subprocess.PIPE,
                text=True,
            )
            titled = False
            deadline = time.monotonic() + 15
            for line in app.stderr:
                if "xdg_toplevel" in line and 'set_title("Talsmedja - Login")' in line:
                    titled = True
                    break
                if time.monotonic() > deadline:
                    break
            alive = app.poll() is None
            app.kill()
            app.wait()
            assert titled, "no Wayland toplevel with the login window's caption"
            assert alive, "the program ended on its own"
        finally:
            weston.terminate()
            weston.wait()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    try:
        main()
    except AssertionError as error:
        print(f"FAIL wayland: {error}")
        print("0 passed, 1 failed")
        sys.exit(1)
