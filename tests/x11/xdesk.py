# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later

"""A bare X server (Xvfb, no window manager) and real input for the X server tests.

Windows are found by their role, which the program sets to the window's name, and
controls by the geometry in the window's Designer form, as large as the window is drawn,
so the tests click exactly where a pupil would.
"""
import codecs
import os
import subprocess
import tempfile
import time
import xml.etree.ElementTree as ET
from pathlib import Path

FORMS = Path(__file__).resolve().parents[2] / "forms"


class Failure(Exception):
    pass


def _controls_of(form):
    """Every named widget of a form: its box relative to the window (the window's own under
    its name)."""
    root = ET.parse(form).getroot().find("widget")
    rect = root.find("property[@name='geometry']/rect")
    boxes = {root.get("name"): (0, 0, int(rect.find("width").text), int(rect.find("height").text))}

    def walk(widget, ox, oy):
        for child in widget.findall("widget"):
            rect = child.find("property[@name='geometry']/rect")
            x, y, w, h = (int(rect.find(k).text) for k in ("x", "y", "width", "height"))
            boxes[child.get("name")] = (ox + x, oy + y, w, h)
            walk(child, ox + x, oy + y)

    walk(root, 0, 0)
    return root.get("name"), boxes


CONTROLS = dict(_controls_of(form) for form in FORMS.glob("*.ui"))


class Desk:
    def __init__(self, screen="1024x768"):
        read, write = os.pipe()
        # -noreset: without it the server resets when its last client leaves, and a
        # program that connects at that moment fails.
        self.xvfb = subprocess.Popen(
            [
                "Xvfb",
                "-displayfd",
                str(write),
                "-screen",
                "0",
                f"{screen}x24",
                "-nolisten",
                "tcp",
                "-noreset",
            ],
            pass_fds=(write,),
            stderr=subprocess.DEVNULL,
        )
        self.screen = tuple(int(n) for n in screen.split("x"))
        os.close(write)
        with os.fdopen(read) as pipe:
            self.display = ":" + pipe.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.services = []
        self.readers = []

    def close(self):
        for process in reversed(self.services):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.xvfb.terminate()
        self.xvfb.wait()
        for reader in self.readers:
            reader.close()

    def accessibility_bus(self, extra=None):
        """A session bus with the AT-SPI bus on it, as a desktop with a screen reader
        has; returns the environment that reaches it. `extra` is more environment for
        the buses (a private runtime folder)."""
        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address"],
            env=dict(self.env, **(extra or {})),
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            text=True,
        )
        self.services.append(bus)
        env = dict(extra or {}, DBUS_SESSION_BUS_ADDRESS=bus.stdout.readline().strip())
        launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            env=dict(self.env, **env),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self.services.append(launcher)
        reply = self.wait(
            "the AT-SPI bus",
            lambda: self.run(
                "dbus-send",
                "--session",
                "--print-reply",
                "--dest=org.a11y.Bus",
                "/org/a11y/bus",
                "org.a11y.Bus.GetAddress",
                check=False,
                env=env,
            ),
        )
        address = reply.split('string "', 1)[1].rsplit('"', 1)[0]
        # The registry starts on demand; a program that starts before it is ready
        # can stall in its first call to it.
        self.wait(
            "the AT-SPI registry",
            lambda: "<node"
            in self.run(
                "dbus-send",
                f"--bus={address}",
                "--print-reply",
                "--dest=org.a11y.atspi.Registry",
                "/org/a11y/atspi/registry",
                "org.freedesktop.DBus.Introspectable.Introspect",
                check=False,
                env=env,
            ),
        )
        return env

    def run(self, *command, check=True, env=None):
        result = subprocess.run(
            command, env=dict(self.env, **(env or {})), capture_output=True, text=True
        )
        if check and result.returncode != 0:
            raise Failure(f"{command} failed: {result.stderr}")
        return result.stdout

    def start(self, binary, *args, **env):
        # What the program says goes to a file, never a pipe that nobody reads until
        # the end: a full pipe would stall it mid-drill.
        errors = tempfile.TemporaryFile("w+")
        process = subprocess.Popen(
            [binary, *args],
            env=dict(self.env, **env),
            stdout=subprocess.DEVNULL,
            stderr=errors,
            text=True,
        )
        process.errors = errors
        return process

    # What the X server has mapped: {role: (window id, title)}.
    def mapped(self):
        out = self.run(
            "xdotool", "search", "--onlyvisible", "--classname", "talsmedja", check=False
        )
        windows = {}
        for wid in out.split():
            props = self.run("xprop", "-id", wid, "WM_WINDOW_ROLE", "_NET_WM_NAME", check=False)
            role = title = None
            for line in props.splitlines():
                # A window going away as it is asked about has its properties "not found".
                if "=" not in line:
                    continue
                if line.startswith("WM_WINDOW_ROLE"):
                    # A STRING property: Latin-1, which xprop writes with octal escapes.
                    raw = line.split("=", 1)[1].strip().strip('"')
                    role = codecs.decode(raw, "unicode_escape")
                elif line.startswith("_NET_WM_NAME"):
                    title = line.split("=", 1)[1].strip().strip('"')
            if role:
                windows[role] = (wid, title or "")
        return windows

    def wait(self, what, condition, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f"timed out waiting for {what}; mapped: {sorted(self.mapped())}")

    def expect_open(self, *roles):
        """Waits until exactly these windows are mapped."""
        want = set(roles)
        return self.wait(
            f"exactly {sorted(want)} mapped", lambda: set(self.mapped()) == want and self.mapped()
        )

    def box(self, role):
        """Where a window lies on the screen: x, y, width, height."""
        wid = self.mapped()[role][0]
        out = self.run("xdotool", "getwindowgeometry", "--shell", wid)
        values = dict(line.split("=") for line in out.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def geometry(self, role):
        return self.box(role)[:2]

    def on_screen(self, role):
        """Whether the window lies wholly on the screen."""
        x, y, w, h = self.box(role)
        return x >= 0 and y >= 0 and x + w <= self.screen[0] and y + h <= self.screen[1]

    def scale(self, role):
        """How much larger than its form the window is drawn."""
        return self.box(role)[2] / CONTROLS[role][role][2]

    def click(self, role, control, button=1, at=None):
        """A click on the control, in the middle or `at` a point of its form's pixels."""
        wx, wy = self.geometry(role)
        scale = self.scale(role)
        x, y, w, h = CONTROLS[role][control]
        px, py = at if at else (w / 2, h / 2)
        self.run(
            "xdotool",
            "mousemove",
            str(round(wx + (x + px) * scale)),
            str(round(wy + (y + py) * scale)),
        )
        self.run("xdotool", "click", str(button))
        time.sleep(0.15)

    def set_clipboard(self, text):
        """Puts `text` on the X server's clipboard, as a copy in another program would.
        (xclip stays to serve what it holds: nothing waits on its output.)"""
        subprocess.run(
            ["xclip", "-selection", "clipboard"],
            input=text,
            text=True,
            env=self.env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            check=True,
        )

    def type(self, text):
        self.run("xdotool", "type", "--delay", "20", text)
        time.sleep(0.1)

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "20", *keys)
        time.sleep(0.1)

    def focus_role(self):
        wid = self.run("xdotool", "getwindowfocus", check=False).strip()
        for role, (w, _) in self.mapped().items():
            if w == wid:
                return role
        return None

    def exits(self, process, timeout=10.0):
        try:
            return process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            raise Failure("the program did not end by itself")


def errors_of(process):
    """What a process wrote to its standard error."""
    if getattr(process, "errors", None):
        process.errors.seek(0)
        return process.errors.read()
    return process.stderr.read() if process.stderr else ""
