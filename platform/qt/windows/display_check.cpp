// Whether a display can be had, answered before any Qt object exists: Qt itself aborts the
// process when the platform it picks cannot open its display.
#include <sys/stat.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/qt/windows/display_probe.h"
#include "platform/win32.h"

namespace {

bool nonEmpty(const char* value) { return value != nullptr && *value != '\0'; }

// The probe's connection, held until the application has made its own: an X server resets
// itself when its last client leaves (Xvfb and Xorg do), and a reset between the two would
// refuse the application's connection.
xcb_connection_t* heldProbe = nullptr;

// An X server that accepts a connection from us (address and authorization as DISPLAY and
// XAUTHORITY say).
bool xServerReachable() {
    if (!nonEmpty(std::getenv("DISPLAY"))) return false;
    if (heldProbe != nullptr) return true;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    heldProbe = connection;
    return true;
}

// The compositor's socket named by WAYLAND_DISPLAY: an absolute path, or a name in
// XDG_RUNTIME_DIR.
bool waylandSocketPresent() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!nonEmpty(name)) return false;
    std::string path = name;
    if (path[0] != '/') {
        const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
        if (!nonEmpty(runtimeDir)) return false;
        path = std::string(runtimeDir) + "/" + path;
    }
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// One entry of QT_QPA_PLATFORM ("xcb", "wayland-egl", "offscreen:fontengine=freetype").
bool platformUsable(const std::string& entry) {
    const std::string name = entry.substr(0, entry.find(':'));
    if (name.empty()) return false;
    if (name == "xcb") return xServerReachable();
    if (name.compare(0, 7, "wayland") == 0) return waylandSocketPresent();
    return true;  // offscreen, minimal, vnc, eglfs, ...: they need no desktop session
}

}  // namespace

bool displayAvailable() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (nonEmpty(chosen)) {
        // A list separated by ';' is tried in order; one usable entry is enough.
        const std::string list = chosen;
        std::size_t start = 0;
        while (start <= list.size()) {
            const std::size_t end = std::min(list.find(';', start), list.size());
            if (platformUsable(list.substr(start, end - start))) return true;
            start = end + 1;
        }
        return false;
    }
    return waylandSocketPresent() || xServerReachable();
}

void releaseDisplayProbe() {
    if (heldProbe == nullptr) return;
    xcb_disconnect(heldProbe);
    heldProbe = nullptr;
}
