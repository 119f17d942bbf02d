// displayAvailable: what the environment names and whether it can be reached, before any
// display is opened.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/win32.h"

namespace {

// Sets the display variables for one case and puts the old values back afterwards.
class DisplayEnvironment {
public:
    // Unsets each variable after saving it, so a case starts from nothing even when the tests run
    // inside a real desktop session.
    DisplayEnvironment() {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // An unset variable is saved as nullopt, which keeps it apart from one set to an empty
            // string; the destructor unsets the first and restores the second.
            saved[index(name)] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
    }
    ~DisplayEnvironment() {
        for (const char* name : names) {
            const auto& value = saved[index(name)];
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    }
    void set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

private:
    static constexpr const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"};
    // Gives the slot in saved that belongs to a variable. A name outside the list would share slot
    // 0, so pass only entries of names.
    static int index(const char* name) {
        for (int i = 0; i < 4; ++i) if (std::string(names[i]) == name) return i;
        return 0;
    }
    std::optional<std::string> saved[4];
};

// A listening Unix socket standing in for a compositor's, in a folder of its own.
struct FakeWaylandSocket {
    // The name is relative: a case finds the socket by putting dir in XDG_RUNTIME_DIR and name in
    // WAYLAND_DISPLAY.
    std::string dir, name = "wayland-test";
    int fd = -1;
    FakeWaylandSocket() {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/qvt_wayland_XXXXXX";
        dir = mkdtemp(pattern);
        fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s/%s", dir.c_str(), name.c_str());
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // A Unix socket that is bound but not listening refuses connections, so it would look like
        // a compositor that has gone.
        listen(fd, 1);
    }
    ~FakeWaylandSocket() {
        close(fd);
        // The socket file outlives its descriptor, and rmdir removes only an empty folder, so the
        // file goes first.
        unlink((dir + "/" + name).c_str());
        rmdir(dir.c_str());
    }
};

TEST(DisplayCheck, AnswersFromTheEnvironment) {
    FakeWaylandSocket wayland;
    struct Case {
        const char* shows;
        const char* platform;         // QT_QPA_PLATFORM, nullptr: unset
        const char* display;          // DISPLAY
        bool waylandNamed;            // WAYLAND_DISPLAY names the socket above
        bool available;
    } cases[] = {
        {"nothing named", nullptr, nullptr, false, false},
        {"an X server that is not there", nullptr, ":31998", false, false},
        {"a Wayland socket that is there", nullptr, nullptr, true, true},
        {"the offscreen platform needs no session", "offscreen", nullptr, false, true},
        {"a platform with options", "offscreen:fontengine=freetype", nullptr, false, true},
        {"xcb chosen without an X server", "xcb", nullptr, true, false},
        {"wayland chosen without its socket", "wayland", ":31998", false, false},
        {"wayland chosen with its socket", "wayland-egl", nullptr, true, true},
        {"a list: the first usable entry counts", "xcb;offscreen", nullptr, false, true},
        {"a list of unusable entries", "wayland;xcb", nullptr, false, false},
    };
    // A platform named in QT_QPA_PLATFORM decides alone: xcb without DISPLAY is unavailable
    // although the Wayland socket is there. In a list one usable entry is enough, so
    // "xcb;offscreen" passes through its second entry while "wayland;xcb" has none.
    for (const Case& c : cases) {
        DisplayEnvironment environment;
        if (c.platform) environment.set("QT_QPA_PLATFORM", c.platform);
        if (c.display) environment.set("DISPLAY", c.display);
        if (c.waylandNamed) {
            environment.set("XDG_RUNTIME_DIR", wayland.dir);
            environment.set("WAYLAND_DISPLAY", wayland.name);
        }
        EXPECT_EQ(displayAvailable(), c.available) << c.shows;
    }
}

TEST(DisplayCheck, WaylandDisplayMayBeAnAbsolutePath) {
    FakeWaylandSocket wayland;
    DisplayEnvironment environment;
    // XDG_RUNTIME_DIR stays unset here, so the path has to work without a folder to resolve it
    // against.
    environment.set("WAYLAND_DISPLAY", wayland.dir + "/" + wayland.name);
    EXPECT_TRUE(displayAvailable());
    environment.set("WAYLAND_DISPLAY", wayland.dir + "/missing");
    EXPECT_FALSE(displayAvailable());
}

}  // namespace
