#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later
"""A small AT-SPI client that reads the quiz window as a screen reader would.

    screen_reader.py question   prints the question on show, e.g. "7 plus 5"
    screen_reader.py mark       prints what the mark frame announces, e.g. "Rätt"
    screen_reader.py listen S   prints, for S seconds, the changes of names and
                                descriptions that the program announces

It finds everything by the accessible names and roles that the program exposes, not
by anything internal.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def application(name="talsmedja"):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    raise SystemExit(f"no application {name} on the accessibility bus")


def named(root, name):
    for node in walk(root):
        if node.get_name() == name:
            return node
    raise SystemExit(f"nothing named {name!r}")


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def main():
    app = application()
    if sys.argv[1] == "question":
        frame = named(app, "Frågan")
        labels = [
            node
            for node in (frame.get_child_at_index(i) for i in range(frame.get_child_count()))
            if node.get_role() == Atspi.Role.LABEL and showing(node)
        ]
        labels.sort(key=lambda n: n.get_extents(Atspi.CoordType.SCREEN).x)
        print(" ".join(n.get_name() for n in labels))
    elif sys.argv[1] == "mark":
        print(named(app, "Rätt eller fel").get_description())
    elif sys.argv[1] == "listen":

        def heard(event):
            if event.type.endswith("accessible-description"):
                print("description", event.source.get_description(), flush=True)
            elif event.type.endswith("accessible-name"):
                print("name", event.source.get_name(), flush=True)

        listener = Atspi.EventListener.new(heard)
        listener.register("object:property-change:accessible-description")
        listener.register("object:property-change:accessible-name")
        print("listening", flush=True)
        GLib.timeout_add(int(float(sys.argv[2]) * 1000), Atspi.event_quit)
        Atspi.event_main()


if __name__ == "__main__":
    main()
