// A window without widgets (as without a display, and always in qvtplot's build) must tell its
// program what a hidden window with widgets tells it: the same messages with the same sizes,
// the same client rectangles, children at the same places and the same pixels. Each case runs
// the same steps on hidden windows both ways and compares everything the program can read.
// Windows here have neither menu bar nor scroll bar, which only a shown window makes room for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_test_support.h"

namespace {
using namespace window_test;

// What a program could have learnt from one history.
struct Seen {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
};

std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The messages received since the last look, those a program acts on whatever shows its windows.
void noteMessages(Seen& seen, size_t& from, const std::vector<HWND>& windows) {
    auto index = [&](HWND w) {
        for (size_t i = 0; i < windows.size(); ++i)
            if (windows[i] == w) return std::to_string(i);
        return std::string("?");
    };
    for (; from < received().size(); ++from) {
        const Message& m = received()[from];
        switch (m.message) {
            case WM_CREATE: seen.add("create " + index(m.window)); break;
            case WM_SIZE:
                seen.add("size " + index(m.window) + " " + std::to_string(LOWORD(m.lParam)) + "x" +
                         std::to_string(HIWORD(m.lParam)));
                break;
            case WM_PAINT: seen.add("paint " + index(m.window)); break;
            case WM_ENABLE: seen.add("enable " + index(m.window) + " " + std::to_string(m.wParam)); break;
            case WM_DESTROY: seen.add("destroy " + index(m.window)); break;
            default: break;
        }
    }
}

void noteClient(Seen& seen, HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    seen.add("client " + rectText(client));
}

// Where a child's client corner is in its parent's client area.
void noteChildPlace(Seen& seen, HWND parent, HWND child) {
    POINT parentCorner{0, 0}, childCorner{0, 0};
    ClientToScreen(parent, &parentCorner);
    ClientToScreen(child, &childCorner);
    POINT back = childCorner;
    ScreenToClient(child, &back);
    seen.add("child at " + std::to_string(childCorner.x - parentCorner.x) + "," +
             std::to_string(childCorner.y - parentCorner.y) + " back " + std::to_string(back.x) + "," +
             std::to_string(back.y));
}

void notePixels(Seen& seen, HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    std::string pixels;
    for (int y = 0; y < client.bottom; y += 3)
        for (int x = 0; x < client.right; x += 3) pixels += std::to_string(testing_hooks::clientPixel(window, x, y)) + " ";
    seen.add("pixels " + std::to_string(std::hash<std::string>{}(pixels)));
}

HWND makeChild(HWND parent, int x, int y, int width, int height) {
    return CreateWindowExA(0, recordingClass(), "", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(7), GetModuleHandleA(nullptr), nullptr);
}

struct History {
    const char* shows;
    void (*run)(Seen& seen);
};

const History histories[] = {
    {"a top-level made, moved and resized: its sizes and client rectangles",
     [](Seen& seen) {
         size_t from = 0;
         HWND w = makeWindow(300, 260);
         noteMessages(seen, from, {w});
         noteClient(seen, w);
         MoveWindow(w, 40, 50, 500, 420, TRUE);
         MoveWindow(w, 40, 50, 500, 420, FALSE);  // the same size again: no WM_SIZE
         MoveWindow(w, 10, 10, 12, 30, FALSE);    // smaller than its frame: an empty client area
         noteMessages(seen, from, {w});
         noteClient(seen, w);
         DestroyWindow(w);
         noteMessages(seen, from, {w});
     }},
    {"a custom child in a top-level, moved, then scrolled with its parent's client area",
     [](Seen& seen) {
         size_t from = 0;
         HWND w = makeWindow(400, 300);
         HWND child = makeChild(w, 30, 40, 120, 80);
         noteMessages(seen, from, {w, child});
         noteClient(seen, child);
         noteChildPlace(seen, w, child);
         MoveWindow(child, 60, 20, 90, 70, TRUE);
         ScrollWindow(w, 5, -12, nullptr, nullptr);
         noteMessages(seen, from, {w, child});
         noteClient(seen, child);
         noteChildPlace(seen, w, child);
         DestroyWindow(w);
         noteMessages(seen, from, {w, child});
     }},
    {"painted through BeginPaint and GetDC, resized and scrolled: the client pixels",
     [](Seen& seen) {
         size_t from = 0;
         HWND w = makeWindow(260, 200);
         RECT area{40, 30, 80, 70};
         InvalidateRect(w, &area, TRUE);
         SendMessageA(w, WM_PAINT, 0, 0);
         HDC dc = GetDC(w);
         seen.add(dc ? "window DC" : "no window DC");
         if (dc) {
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             Rectangle(dc, 100, 90, 140, 120);
             ReleaseDC(w, dc);
         }
         MoveWindow(w, 20, 20, 320, 260, FALSE);
         ScrollWindow(w, 0, 16, nullptr, nullptr);
         noteMessages(seen, from, {w});
         notePixels(seen, w);
     }},
    {"a caption set and read, the window disabled and enabled, its scroll position kept",
     [](Seen& seen) {
         size_t from = 0;
         HWND w = makeWindow(300, 200);
         SetWindowTextA(w, "Gr\xc3\xa4phs & more");
         char text[64];
         GetWindowTextA(w, text, sizeof text);
         seen.add(std::string("caption ") + text + " " + std::to_string(GetWindowTextLengthA(w)));
         seen.add("was disabled " + std::to_string(EnableWindow(w, FALSE)));
         seen.add("enabled " + std::to_string(IsWindowEnabled(w)));
         EnableWindow(w, TRUE);
         SetScrollRange(w, SB_VERT, 0, 40, FALSE);
         SetScrollPos(w, SB_VERT, 55, FALSE);
         seen.add("scroll position " + std::to_string(GetScrollPos(w, SB_VERT)));
         seen.add("visible " + std::to_string(IsWindowVisible(w)));
         noteMessages(seen, from, {w});
     }},
};

Seen runHistory(const History& history, bool withoutWidgets) {
    testing_hooks::makeWindowsWithoutWidgets(withoutWidgets);
    received().clear();
    Seen seen;
    history.run(seen);
    testing_hooks::makeWindowsWithoutWidgets(false);
    cleanUp();
    setHandler(squarePainter);
    return seen;
}

class WindowsWithoutWidgets : public ::testing::Test {
protected:
    void SetUp() override { setHandler(squarePainter); }
    void TearDown() override {
        testing_hooks::makeWindowsWithoutWidgets(false);
        cleanUp();
    }
};

TEST_F(WindowsWithoutWidgets, TellTheProgramWhatHiddenWindowsWithWidgetsTellIt) {
    for (const History& history : histories) {
        SCOPED_TRACE(history.shows);
        const Seen withWidgets = runHistory(history, false);
        const Seen without = runHistory(history, true);
        EXPECT_FALSE(withWidgets.lines.empty());
        EXPECT_EQ(without.lines, withWidgets.lines);
    }
}

}  // namespace
