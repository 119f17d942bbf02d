#include <gtest/gtest.h>

#include <vector>

#include "window_test_support.h"

namespace {
using namespace window_test;

struct PaintRecord {
    RECT area;
    bool gotDc;
    int depth;
};
std::vector<PaintRecord> paints;
int paintDepth = 0;

// Paints: a black 10x10 square at the top left of the area, through the DC of BeginPaint.
bool painter(HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    ++paintDepth;
    HDC dc = BeginPaint(w, &ps);
    paints.push_back({ps.rcPaint, dc != nullptr, paintDepth});
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.left + 10, ps.rcPaint.top + 10);
    EndPaint(w, &ps);
    --paintDepth;
    return true;
}

class Painting : public ::testing::Test {
protected:
    void SetUp() override {
        paints.clear();
        paintDepth = 0;
        setHandler(painter);
    }
    void TearDown() override {
        testing_hooks::enableMessageBoxHook(false);
        cleanUp();
    }
};

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(Painting, ShowingPaintsTheWholeClientAreaOnItsClassBackground) {
    HWND window = makeWindow(400, 440, true);
    testing_hooks::processPendingEvents();
    ASSERT_EQ(paints.size(), 1u);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_TRUE(sameRect(paints[0].area, client));
    EXPECT_EQ(testing_hooks::clientPixel(window, 5, 5), RGB(0, 0, 0));
    EXPECT_EQ(testing_hooks::clientPixel(window, 50, 50), RGB(255, 255, 198));
    testing_hooks::processPendingEvents();
    EXPECT_EQ(paints.size(), 1u) << "a painted window stays valid";
}

TEST_F(Painting, HiddenWindowsPaintWhenShown) {
    HWND window = makeWindow(300, 300, false);
    testing_hooks::processPendingEvents();
    EXPECT_TRUE(paints.empty());
    UpdateWindow(window);
    EXPECT_TRUE(paints.empty());
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    EXPECT_EQ(paints.size(), 1u) << "UpdateWindow paints at once";
}

TEST_F(Painting, InvalidatedRectanglesUniteIntoTheAreaToPaint) {
    HWND window = makeWindow(400, 440, true);
    testing_hooks::processPendingEvents();
    paints.clear();
    RECT a{20, 30, 60, 70}, b{100, 10, 120, 40};
    InvalidateRect(window, &a, TRUE);
    InvalidateRect(window, &b, TRUE);
    testing_hooks::processPendingEvents();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE(sameRect(paints[0].area, (RECT{20, 10, 120, 70})));
    // The square at (20, 10) lies in the bounding box but outside both rectangles: clipped away.
    EXPECT_EQ(testing_hooks::clientPixel(window, 25, 15), RGB(255, 255, 198));
    EXPECT_EQ(testing_hooks::clientPixel(window, 5, 5), RGB(0, 0, 0)) << "outside the area stays as it was";
}

TEST_F(Painting, ResizeRepaintsEverythingWithRedrawClassStyles) {
    HWND window = makeWindow(400, 440, true);
    testing_hooks::processPendingEvents();
    paints.clear();
    received().clear();
    MoveWindow(window, 20, 20, 500, 300, TRUE);
    testing_hooks::processPendingEvents();
    RECT client;
    GetClientRect(window, &client);
    auto sizes = receivedOf(window, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(LOWORD(sizes.back().lParam), client.right);
    EXPECT_EQ(HIWORD(sizes.back().lParam), client.bottom);
    ASSERT_FALSE(paints.empty());
    EXPECT_TRUE(sameRect(paints.back().area, client));
    // WM_SIZE comes before the paint at the new size
    size_t sizeAt = 0, paintAt = 0;
    for (size_t i = 0; i < received().size(); ++i) {
        if (received()[i].message == WM_SIZE) sizeAt = i;
        if (received()[i].message == WM_PAINT) paintAt = i;
    }
    EXPECT_LT(sizeAt, paintAt);
}

// A paint that shows a message box: the box's loop runs a second paint of the same window.
TEST_F(Painting, APaintInsideAMessageBoxOfAnOuterPaintWorks) {
    static bool askedOnce = false;
    askedOnce = false;
    setHandler([](HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
        if (m == WM_PAINT && !askedOnce) {
            askedOnce = true;
            PAINTSTRUCT ps;
            ++paintDepth;
            HDC dc = BeginPaint(w, &ps);
            paints.push_back({ps.rcPaint, dc != nullptr, paintDepth});
            RECT again{0, 0, 50, 50};
            InvalidateRect(w, &again, TRUE);
            PostMessageA(w, WM_USER + 5, 0, 0);
            MessageBoxA(nullptr, "The argument must be positive.", "Square Root Error", MB_OK);
            EXPECT_TRUE(MoveToEx(dc, 0, 0, nullptr)) << "the outer DC still works";
            EndPaint(w, &ps);
            --paintDepth;
            return true;
        }
        if (m == WM_USER + 5) {
            // Runs inside the box's loop, after the inner paint (paints come after messages).
            PostMessageA(w, WM_USER + 6, 0, 0);
            return true;
        }
        if (m == WM_USER + 6) {
            testing_hooks::closeActiveModal();
            return true;
        }
        return painter(w, m, wp, lp, r);
    });
    HWND window = makeWindow(300, 300, true);
    testing_hooks::processPendingEvents();
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].depth, 1);
    EXPECT_EQ(paints[1].depth, 2);
    EXPECT_TRUE(paints[1].gotDc);
    EXPECT_TRUE(sameRect(paints[1].area, (RECT{0, 0, 50, 50})));
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(Painting, AWindowMayDestroyItselfRightAfterItsPaint) {
    setHandler([](HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
        if (m != WM_PAINT) return false;
        painter(w, m, wp, lp, r);
        DestroyWindow(w);
        return true;
    });
    HWND window = makeWindow(300, 300, true);
    testing_hooks::processPendingEvents();
    EXPECT_FALSE(IsWindow(window));
    PAINTSTRUCT ps;
    EXPECT_EQ(BeginPaint(window, &ps), nullptr);
    EXPECT_TRUE(EndPaint(window, &ps));
}

TEST_F(Painting, WindowDcPaintsTheClientAreaAndNamesItsWindow) {
    HWND window = makeWindow(300, 300, true);
    testing_hooks::processPendingEvents();
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), window);
    TEXTMETRICA metrics;
    ASSERT_TRUE(GetTextMetricsA(dc, &metrics));
    EXPECT_GT(metrics.tmHeight, 8);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96) << "a screen DC";
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 100, 100, 120, 120);
    ReleaseDC(window, dc);
    EXPECT_EQ(testing_hooks::clientPixel(window, 110, 110), RGB(0, 0, 0));
    EXPECT_EQ(WindowFromDC(nullptr), nullptr);
}

TEST_F(Painting, ScrollWindowMovesImageAndChildrenAndRepaintsTheUncoveredStrip) {
    HWND window = makeWindow(400, 300, true);
    HWND button = makeControl(window, "BUTTON", "Print Instructions", WS_BORDER | BS_DEFPUSHBUTTON, 301, 0, 0, 150, 25);
    testing_hooks::processPendingEvents();
    paints.clear();
    RECT client;
    GetClientRect(window, &client);
    ScrollWindow(window, 0, -32, nullptr, nullptr);
    EXPECT_EQ(testing_hooks::controlRect(button).top, -32);
    EXPECT_EQ(testing_hooks::clientPixel(window, 5, 5), RGB(255, 255, 198)) << "the square moved up";
    testing_hooks::processPendingEvents();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE(sameRect(paints[0].area, (RECT{0, client.bottom - 32, client.right, client.bottom})));
    ScrollWindow(window, 0, 32, nullptr, nullptr);
    EXPECT_EQ(testing_hooks::controlRect(button).top, 0);
    HDC dc = GetDC(window);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96) << "still after scrolling";
    ReleaseDC(window, dc);
}

}  // namespace
