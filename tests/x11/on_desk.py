#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a test program on a private X server with a window manager, as on a desktop, and
ends with its exit status.

    on_desk.py path/to/test [arguments ...]
"""
import subprocess
import sys

from xdesk import Desk


def main():
    desk = Desk()
    try:
        manager = subprocess.Popen(
            ["openbox"], env=desk.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )
        desk.services.append(manager)
        desk.wait(
            "the window manager",
            lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)"
            in desk.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False),
        )
        return subprocess.run(
            sys.argv[1:], env=dict(desk.env, LC_ALL="C.UTF-8"), check=False
        ).returncode
    finally:
        desk.close()


if __name__ == "__main__":
    sys.exit(main())
