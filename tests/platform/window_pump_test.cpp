// PumpWaitingMessages inside a long paint: the program answers (timers, other windows' paints)
// while input reaches only the window the work belongs to, the painting window is not painted
// again inside its own paint, and what it invalidated meanwhile is painted once it has ended.
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

#include "window_test_support.h"

namespace {
using namespace window_test;

HWND worker = nullptr;  // the window whose paint pumps
int paintsOfWorker = 0;
int deepestPaint = 0;  // of the worker's paints inside each other
int paintDepth = 0;
bool timerRan = false;

bool pumpingPainter(HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(w, &ps);
    if (w == worker) ++paintDepth;
    deepestPaint = std::max(deepestPaint, paintDepth);
    if (w == worker && ++paintsOfWorker == 1) {
        // The first paint is the long one: it invalidates itself and lets the program answer.
        InvalidateRect(w, nullptr, TRUE);
        for (int i = 0; i < 5; ++i) PumpWaitingMessages(w);
    }
    EndPaint(w, &ps);
    if (w == worker) --paintDepth;
    return true;
}

class Pump : public ::testing::Test {
protected:
    void SetUp() override {
        paintsOfWorker = 0;
        deepestPaint = 0;
        paintDepth = 0;
        timerRan = false;
        setHandler(pumpingPainter);
    }
    void TearDown() override {
        worker = nullptr;
        cleanUp();
    }
};

TEST_F(Pump, APaintThatPumpsIsNotPaintedAgainInsideItselfButAfter) {
    worker = makeWindow(300, 200, true);
    HWND other = makeWindow(300, 200, true);
    testing_hooks::processPendingEvents();
    received().clear();
    paintsOfWorker = 0;
    InvalidateRect(other, nullptr, TRUE);
    InvalidateRect(worker, nullptr, TRUE);
    QTimer::singleShot(0, [] { timerRan = true; });
    UpdateWindow(worker);
    EXPECT_EQ(paintsOfWorker, 1) << "no paint of the worker inside its own paint";
    EXPECT_EQ(deepestPaint, 1);
    EXPECT_TRUE(timerRan) << "timers run inside the pump";
    EXPECT_FALSE(receivedOf(other, WM_PAINT).empty()) << "another window paints inside the pump";
    testing_hooks::processPendingEvents();
    EXPECT_EQ(paintsOfWorker, 2) << "what the paint invalidated is painted after it";
    EXPECT_EQ(deepestPaint, 1);
}

// Keys and close boxes of other windows are dropped inside the pump; the worker's come through.
TEST_F(Pump, InputReachesOnlyTheWindowTheWorkBelongsTo) {
    worker = makeWindow(300, 200, true);
    HWND other = makeWindow(300, 200, true);
    testing_hooks::processPendingEvents();
    received().clear();
    paintsOfWorker = 0;
    InvalidateRect(worker, nullptr, TRUE);
    QTimer::singleShot(0, [other] {
        testing_hooks::pressKey(other, 'A');
        testing_hooks::clickCloseBox(other);
        testing_hooks::pressKey(worker, 'B');
    });
    UpdateWindow(worker);
    EXPECT_TRUE(receivedOf(other, WM_KEYDOWN).empty());
    EXPECT_TRUE(receivedOf(other, WM_CLOSE).empty());
    EXPECT_TRUE(IsWindow(other));
    ASSERT_EQ(receivedOf(worker, WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(receivedOf(worker, WM_KEYDOWN)[0].wParam, WPARAM('B'));

    // Outside the pump the other window takes its input again.
    testing_hooks::pressKey(other, 'A');
    EXPECT_EQ(receivedOf(other, WM_KEYDOWN).size(), 1u);
}

// A window allowed besides takes its typing while the work runs, but not its close box; Escape
// in any window goes to the work's window instead, so that it can stop the work.
TEST_F(Pump, AnAllowedWindowTypesWhileEscapeAnywhereGoesToTheWork) {
    worker = makeWindow(300, 200, true);
    HWND allowed = makeWindow(300, 200, true);
    HWND other = makeWindow(300, 200, true);
    HWND edit = makeControl(allowed, "EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 7);
    AllowInputWhilePumping(allowed, TRUE);
    testing_hooks::processPendingEvents();
    received().clear();
    paintsOfWorker = 0;
    InvalidateRect(worker, nullptr, TRUE);
    QTimer::singleShot(0, [=] {
        SetFocus(edit);
        testing_hooks::typeIntoControl(edit, "ab");
        testing_hooks::clickCloseBox(allowed);
        testing_hooks::pressKey(allowed, 'C');
        testing_hooks::pressKey(edit, VK_ESCAPE);
        testing_hooks::pressKey(other, VK_ESCAPE);
    });
    UpdateWindow(worker);
    char text[16] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "ab") << "typing is kept";
    EXPECT_TRUE(IsWindow(allowed)) << "its close box waits";
    std::vector<WPARAM> escapes;
    for (const Message& m : receivedOf(worker, WM_KEYDOWN)) escapes.push_back(m.wParam);
    EXPECT_EQ(escapes, (std::vector<WPARAM>{VK_ESCAPE, VK_ESCAPE})) << "both Escapes reach the work's window";
    EXPECT_TRUE(receivedOf(other, WM_KEYDOWN).empty());
    AllowInputWhilePumping(allowed, FALSE);
}

}  // namespace
