#include "tests/e2e/monkey/x_display.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace monkey {

namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_connection_t* connect(xcb_screen_t** screen) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (connection == nullptr || xcb_connection_has_error(connection)) throw std::runtime_error("cannot connect to the X display");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i) xcb_screen_next(&it);
    *screen = it.data;
    return connection;
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> own(T* reply) {
    return Reply<T>(reply, &std::free);
}

// One round trip: every request before it has been carried out.
void roundTrip(xcb_connection_t* connection) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Display::Display() {
    connection = connect(&root);
    wmProtocols = internAtom(connection, "WM_PROTOCOLS");
    wmDeleteWindow = internAtom(connection, "WM_DELETE_WINDOW");
    netWmName = internAtom(connection, "_NET_WM_NAME");
    utf8String = internAtom(connection, "UTF8_STRING");
}

Display::~Display() { xcb_disconnect(connection); }

Rect Display::screen() const { return Rect{0, 0, root->width_in_pixels, root->height_in_pixels}; }

std::vector<TopWindow> Display::topWindows() {
    std::vector<TopWindow> windows;
    auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, root->root), nullptr));
    if (!tree) return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // All requests first, then the replies: one round trip for the lot.
    std::vector<xcb_get_window_attributes_cookie_t> attributes(count);
    std::vector<xcb_get_geometry_cookie_t> geometries(count);
    std::vector<xcb_get_property_cookie_t> netNames(count), names(count);
    for (int i = 0; i < count; ++i) {
        attributes[i] = xcb_get_window_attributes(connection, children[i]);
        geometries[i] = xcb_get_geometry(connection, children[i]);
        netNames[i] = xcb_get_property(connection, 0, children[i], netWmName, utf8String, 0, 256);
        names[i] = xcb_get_property(connection, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 256);
    }
    for (int i = 0; i < count; ++i) {
        auto attribute = own(xcb_get_window_attributes_reply(connection, attributes[i], nullptr));
        auto geometry = own(xcb_get_geometry_reply(connection, geometries[i], nullptr));
        auto netName = own(xcb_get_property_reply(connection, netNames[i], nullptr));
        auto name = own(xcb_get_property_reply(connection, names[i], nullptr));
        if (!attribute || !geometry || attribute->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        TopWindow window;
        window.id = children[i];
        window.rect = Rect{geometry->x, geometry->y, geometry->width, geometry->height};
        window.overrideRedirect = attribute->override_redirect != 0;
        window.stacking = i;
        for (auto* property : {netName.get(), name.get()}) {
            if (property != nullptr && xcb_get_property_value_length(property) > 0) {
                window.name.assign(static_cast<const char*>(xcb_get_property_value(property)),
                                   static_cast<size_t>(xcb_get_property_value_length(property)));
                break;
            }
        }
        windows.push_back(window);
    }
    return windows;
}

void Display::focus(std::uint32_t window) {
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    roundTrip(connection);
}

void Display::raise(std::uint32_t window) {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    roundTrip(connection);
}

std::uint32_t Display::focusedWindow() {
    auto reply = own(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return reply ? reply->focus : 0;
}

void Display::askToClose(std::uint32_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = wmProtocols;
    event.data.data32[0] = wmDeleteWindow;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    roundTrip(connection);
}

PingMonitor::PingMonitor(std::uint32_t window, int intervalMs) : window(window), intervalMs(intervalMs) {
    xcb_screen_t* screen = nullptr;
    connection = connect(&screen);
    rootWindow = screen->root;
    wmProtocols = internAtom(connection, "WM_PROTOCOLS");
    netWmPing = internAtom(connection, "_NET_WM_PING");
    // The toolkit sends its answer to the root window, for whoever listens to the root's own
    // structure changes (or redirects its children, which only a window manager may).
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, rootWindow, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    thread = std::thread([this] { run(); });
}

PingMonitor::~PingMonitor() {
    stop();
    xcb_disconnect(connection);
}

void PingMonitor::stop() {
    stopping = true;
    if (thread.joinable()) thread.join();
}

int PingMonitor::longestUnansweredMs() {
    std::lock_guard<std::mutex> lock(mutex);
    int longest = longestMs;
    if (pendingSince != 0) longest = std::max(longest, static_cast<int>(nowMs() - pendingSince));
    return longest;
}

int PingMonitor::answered() {
    std::lock_guard<std::mutex> lock(mutex);
    return answers;
}

void PingMonitor::run() {
    std::uint32_t serial = 0;
    long long nextPing = nowMs();
    while (!stopping) {
        const long long now = nowMs();
        bool waiting;
        {
            std::lock_guard<std::mutex> lock(mutex);
            waiting = pendingSince != 0;
        }
        if (!waiting && now >= nextPing) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window;
            event.type = wmProtocols;
            event.data.data32[0] = netWmPing;
            event.data.data32[1] = ++serial;
            event.data.data32[2] = window;
            xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
            xcb_flush(connection);
            std::lock_guard<std::mutex> lock(mutex);
            pendingSince = now;
            nextPing = now + intervalMs;
        }
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&descriptor, 1, 20);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == wmProtocols && message->data.data32[0] == netWmPing && message->data.data32[1] == serial) {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (pendingSince != 0) {
                        longestMs = std::max(longestMs, static_cast<int>(nowMs() - pendingSince));
                        pendingSince = 0;
                        ++answers;
                    }
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) return;
    }
}

}  // namespace monkey
