// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/platform.hpp"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace talsmedja {
namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

void setText(xcb_connection_t* connection, xcb_window_t id, xcb_atom_t property, xcb_atom_t type,
             const QByteArray& text) {
    if (property != XCB_ATOM_NONE && type != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, type, 8,
                            static_cast<uint32_t>(text.size()), text.constData());
    }
}

} // namespace

std::optional<QSize> x11Room() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((!platform.isEmpty() && !platform.startsWith("xcb")) || qgetenv("DISPLAY").isEmpty()) {
        return std::nullopt;
    }
    int number = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &number);
    std::optional<QSize> room;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < number && screens.rem; ++i) {
            xcb_screen_next(&screens);
        }
        if (screens.rem) {
            const xcb_screen_t* screen = screens.data;
            room = QSize(screen->width_in_pixels, screen->height_in_pixels);
            const xcb_atom_t workArea = internAtom(connection, "_NET_WORKAREA");
            if (workArea != XCB_ATOM_NONE) {
                const auto cookie = xcb_get_property(connection, 0, screen->root, workArea,
                                                     XCB_ATOM_CARDINAL, 0, 4);
                xcb_get_property_reply_t* reply =
                    xcb_get_property_reply(connection, cookie, nullptr);
                if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 16) {
                    const auto* area = static_cast<const uint32_t*>(xcb_get_property_value(reply));
                    room = QSize(static_cast<int>(area[2]), static_cast<int>(area[3]));
                }
                free(reply);
            }
        }
    }
    xcb_disconnect(connection);
    return room;
}

QByteArray preferredPlatform(const std::function<QByteArray(const char*)>& environment) {
    if (!environment("QT_QPA_PLATFORM").isEmpty()) {
        return {};
    }
    const bool wayland =
        !environment("WAYLAND_DISPLAY").isEmpty() || environment("XDG_SESSION_TYPE") == "wayland";
    return wayland ? QByteArray("xcb;wayland") : QByteArray();
}

void prepareNativeWindow(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");

    // Qt merges its own states into whatever this property holds when it maps the
    // window, so the flag survives show().
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state != XCB_ATOM_NONE && skip != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, 1,
                            &skip);
    }
    // This Qt names no desktop file on X11; KDE and GNOME each read their own hint.
    const QByteArray desktopFile = QGuiApplication::desktopFileName().toUtf8();
    if (!desktopFile.isEmpty()) {
        setText(connection, id, internAtom(connection, "_KDE_NET_WM_DESKTOP_FILE"), utf8,
                desktopFile);
        setText(connection, id, internAtom(connection, "_GTK_APPLICATION_ID"), utf8, desktopFile);
    }
    xcb_flush(connection);
}

} // namespace talsmedja
