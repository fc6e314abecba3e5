#include "windows/platform.hpp"

namespace talsmedja {

QByteArray preferredPlatform(const std::function<QByteArray(const char*)>& environment) {
    if (!environment("QT_QPA_PLATFORM").isEmpty()) {
        return {};
    }
    const bool wayland =
        !environment("WAYLAND_DISPLAY").isEmpty() || environment("XDG_SESSION_TYPE") == "wayland";
    return wayland ? QByteArray("xcb;wayland") : QByteArray();
}

} // namespace talsmedja
