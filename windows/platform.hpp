// Which Qt platform the program asks for before the application starts.
#pragma once

#include <QByteArray>
#include <functional>

namespace talsmedja {

// On a Wayland desktop a client may neither place its own windows nor keep them out of
// the task bar; through XWayland it may. So on Wayland the program asks for X11 first
// and for Wayland only when no X server answers ("xcb;wayland"). A platform the user
// chose (QT_QPA_PLATFORM) is left alone, and elsewhere nothing is asked for.
// `environment` reads one variable; empty means unset.
QByteArray preferredPlatform(const std::function<QByteArray(const char*)>& environment);

} // namespace talsmedja
