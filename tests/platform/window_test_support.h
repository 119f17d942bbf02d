// A window class that records every message its procedure receives, for the window tests.
#pragma once

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/win32.h"

namespace window_test {

struct Message {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message of the recording class, in order.
inline std::vector<Message>& received();
// Messages of one kind received by one window.
inline std::vector<Message> receivedOf(HWND window, UINT message);
// An extra handler tried first; returns true when it handled the message (result in *result).
using Handler = bool (*)(HWND, UINT, WPARAM, LPARAM, LRESULT* result);
inline void setHandler(Handler handler);

// Registers the recording class (once) under the given name and returns the name.
inline const char* recordingClass();
// A top-level window of the recording class, hidden unless `visible`.
inline HWND makeWindow(int width = 400, int height = 440, bool visible = false, HWND owner = nullptr,
                DWORD extraStyle = 0);
// A child control of the parent window.
inline HWND makeControl(HWND parent, const char* className, const char* text, DWORD style, int id,
                 int x = 10, int y = 10, int width = 110, int height = 20);
// Destroys every window still alive from makeWindow and clears the record.
inline void cleanUp();
// A handler that paints a black square at the top left of the area to repaint.
inline bool squarePainter(HWND window, UINT message, WPARAM, LPARAM, LRESULT*);



namespace detail {
inline Handler handler = nullptr;
inline std::vector<HWND> made;

inline LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    received().push_back({window, message, wParam, lParam});
    LRESULT result = 0;
    if (handler && handler(window, message, wParam, lParam, &result)) return result;
    return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace detail

inline std::vector<Message>& received() {
    static std::vector<Message> all;
    return all;
}

inline std::vector<Message> receivedOf(HWND window, UINT message) {
    std::vector<Message> found;
    for (const auto& m : received())
        if (m.window == window && m.message == message) found.push_back(m);
    return found;
}

inline void setHandler(Handler h) { detail::handler = h; }

inline const char* recordingClass() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = detail::recordingProcedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = CreateSolidBrush(RGB(255, 255, 198));
        wc.lpszClassName = "RecordingWindow";
        registered = RegisterClassA(&wc) != 0;
    }
    return "RecordingWindow";
}

inline HWND makeWindow(int width, int height, bool visible, HWND owner, DWORD extraStyle) {
    HWND window = CreateWindowExA(0, recordingClass(), "Test window",
                                  WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0) | extraStyle, 20, 20,
                                  width, height, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    detail::made.push_back(window);
    return window;
}

inline HWND makeControl(HWND parent, const char* className, const char* text, DWORD style, int id, int x,
                        int y, int width, int height) {
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), GetModuleHandleA(nullptr),
                           nullptr);
}

inline bool squarePainter(HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.left + 10, ps.rcPaint.top + 10);
    EndPaint(window, &ps);
    return true;
}

inline void cleanUp() {
    detail::handler = nullptr;
    for (HWND w : detail::made) DestroyWindow(w);
    detail::made.clear();
    testing_hooks::processPendingEvents();
    received().clear();
}

}  // namespace window_test
