// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Everything that depends on the window system: which Qt platform the program asks
// for, and what an X11 window must carry before it is first mapped.
#pragma once

#include <QByteArray>
#include <QSize>
#include <functional>
#include <optional>

class QWidget;

namespace talsmedja {

// On a Wayland desktop a client may neither place its own windows nor keep them out of
// the task bar; through XWayland it may. So on Wayland the program asks for X11 first
// and for Wayland only when no X server answers ("xcb;wayland"). A platform the user
// chose (QT_QPA_PLATFORM) is left alone, and elsewhere nothing is asked for.
// `environment` reads one variable; empty means unset.
QByteArray preferredPlatform(const std::function<QByteArray(const char*)>& environment);

// On X11: keeps the window out of the task bar, and names the program's desktop file so
// that a desktop shows its launcher's name and icon. Elsewhere does nothing
// (on Wayland, Qt gives the desktop file's name as the app id). Must run before the
// window is first shown, when the window manager reads these.
void prepareNativeWindow(QWidget& window);

// The room for windows on the X server the program will connect to, in its pixels, asked
// of the server before the toolkit starts (so that the toolkit starts once, at the scale
// the windows need): the desktop's work area, or with none, the screen. None where the
// program will not draw on X11 (Wayland first, no DISPLAY) or the server does not answer.
std::optional<QSize> x11Room();

} // namespace talsmedja
