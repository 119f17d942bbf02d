// What the monkey asks of the X server itself, without a window manager: the program's windows
// on the screen, the input focus, a polite close, and whether the program still answers.
#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace monkey {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// One mapped top-level window. Popup menus and tool tips are override-redirect windows.
struct TopWindow {
    std::uint32_t id = 0;
    std::string name;
    Rect rect;
    bool overrideRedirect = false;
    int stacking = 0;  // higher is in front
};

class Display {
public:
    Display();  // DISPLAY; throws std::runtime_error when it cannot connect
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Rect screen() const;
    // Every viewable child of the root, bottom first (the stacking order).
    std::vector<TopWindow> topWindows();
    void focus(std::uint32_t window);
    void raise(std::uint32_t window);  // above every other top-level window
    std::uint32_t focusedWindow();
    // WM_DELETE_WINDOW, as a close box sends it.
    void askToClose(std::uint32_t window);

private:
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* root = nullptr;
    xcb_atom_t wmProtocols = 0, wmDeleteWindow = 0, netWmName = 0, utf8String = 0;
};

// Sends _NET_WM_PING to one window every interval on a connection of its own and waits for the
// answer, which the toolkit gives from its event loop: the time a ping went unanswered is the
// time the program did not answer.
class PingMonitor {
public:
    PingMonitor(std::uint32_t window, int intervalMs);
    ~PingMonitor();
    void stop();
    // The longest a ping waited for its answer so far, the one still waiting included.
    int longestUnansweredMs();
    int answered();

private:
    void run();

    xcb_connection_t* connection = nullptr;
    std::uint32_t window;
    std::uint32_t rootWindow = 0;
    xcb_atom_t wmProtocols = 0, netWmPing = 0;
    int intervalMs;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    long long pendingSince = 0;  // steady clock ms of the ping waiting, 0 when none
    int longestMs = 0;
    int answers = 0;
    std::thread thread;
};

long long nowMs();

}  // namespace monkey
