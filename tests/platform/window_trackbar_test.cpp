// The trackbar keeps its range and thumb with or without a widget, reports the user's moves to
// its parent as WM_HSCROLL and never the program's own; timers tick into the window procedure,
// a tick that comes while the last is still handled is dropped, and a timer ends with KillTimer
// or its window.
#include <QElapsedTimer>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "window_test_support.h"

namespace {
using namespace window_test;

class Trackbar : public ::testing::Test {
protected:
    void SetUp() override { parent = makeWindow(400, 200, true); }
    void TearDown() override {
        testing_hooks::makeControlsWithoutWidgets(false);
        cleanUp();
    }
    std::vector<Message> moves(HWND bar) {
        std::vector<Message> found;
        for (const Message& m : receivedOf(parent, WM_HSCROLL))
            if (m.lParam == reinterpret_cast<LPARAM>(bar)) found.push_back(m);
        return found;
    }
    HWND parent = nullptr;
};

TEST_F(Trackbar, KeepsItsRangeAndThumbWithOrWithoutAWidget) {
    HWND bars[2];
    bars[0] = makeControl(parent, TRACKBAR_CLASSA, "", TBS_HORZ | TBS_NOTICKS, 1, 10, 10, 200, 26);
    testing_hooks::makeControlsWithoutWidgets(true);
    bars[1] = makeControl(parent, TRACKBAR_CLASSA, "", TBS_HORZ | TBS_NOTICKS, 2, 10, 40, 200, 26);
    testing_hooks::makeControlsWithoutWidgets(false);
    for (HWND bar : bars) {
        ASSERT_NE(bar, nullptr);
        SendMessageA(bar, TBM_SETRANGEMIN, FALSE, 0);
        SendMessageA(bar, TBM_SETRANGEMAX, FALSE, 200000);
        SendMessageA(bar, TBM_SETPOS, TRUE, 150000);
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 150000) << "positions beyond 16 bits";
        SendMessageA(bar, TBM_SETPOS, TRUE, 300000);
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 200000) << "kept inside the range";
        SendMessageA(bar, TBM_SETRANGEMAX, FALSE, 50);
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 50) << "a smaller range takes the thumb with it";
        SendMessageA(bar, TBM_SETRANGEMIN, FALSE, 80);
        EXPECT_EQ(SendMessageA(bar, TBM_GETRANGEMAX, 0, 0), 80);
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 80);
        EXPECT_TRUE(moves(bar).empty()) << "what the program sets is not reported";
    }
}

TEST_F(Trackbar, ReportsTheUsersMovesToItsParent) {
    HWND bar = makeControl(parent, TRACKBAR_CLASSA, "", TBS_HORZ, 1, 10, 10, 200, 26);
    SendMessageA(bar, TBM_SETRANGEMAX, FALSE, 100);
    SendMessageA(bar, TBM_SETPAGESIZE, 0, 10);
    SendMessageA(bar, TBM_SETPOS, TRUE, 50);
    const int drag[] = {55, 60};
    testing_hooks::dragTrackbar(bar, drag, 2);
    std::vector<Message> seen = moves(bar);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(LOWORD(seen[0].wParam), TB_THUMBTRACK);
    EXPECT_EQ(HIWORD(seen[0].wParam), 55);
    EXPECT_EQ(HIWORD(seen[1].wParam), 60);
    EXPECT_EQ(LOWORD(seen[2].wParam), TB_ENDTRACK);
    EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 60);

    // Keys while it has the focus: an arrow a position, Page a page, End the end.
    SetFocus(bar);
    received().clear();
    testing_hooks::pressKey(bar, VK_RIGHT);
    EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 61);
    testing_hooks::pressKey(bar, VK_NEXT);
    testing_hooks::pressKey(bar, VK_END);
    EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 100);
    EXPECT_GE(moves(bar).size(), 3u);
}

int ticks = 0;
int deepest = 0;
int depth = 0;
bool slowTicks = false;
UINT_PTR killAt = 0;

bool ticking(HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message != WM_TIMER) return false;
    ++ticks;
    ++depth;
    deepest = std::max(deepest, depth);
    if (slowTicks) {  // a tick that pumps the loop for longer than the interval
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    if (killAt != 0 && ticks >= 3) KillTimer(window, wParam);
    --depth;
    return true;
}

void runFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(TimerTicks, TickUntilKilledNeverInsideThemselvesAndEndWithTheirWindow) {
    setHandler(ticking);
    HWND window = makeWindow(100, 100, false);
    ticks = deepest = depth = 0;
    slowTicks = false;
    killAt = 1;
    ASSERT_EQ(SetTimer(window, 7, 5, nullptr), 7u);
    runFor(200);
    EXPECT_EQ(ticks, 3) << "killed from inside its third tick";
    const std::vector<Message> timers = receivedOf(window, WM_TIMER);
    ASSERT_FALSE(timers.empty());
    EXPECT_EQ(timers[0].wParam, 7u);

    ticks = 0;
    killAt = 0;
    slowTicks = true;
    SetTimer(window, 8, 5, nullptr);
    runFor(200);
    EXPECT_GT(ticks, 2);
    EXPECT_EQ(deepest, 1) << "a tick that comes while the last one runs is dropped";
    slowTicks = false;

    DestroyWindow(window);
    ticks = 0;
    runFor(50);
    EXPECT_EQ(ticks, 0) << "the timer ended with its window";
    EXPECT_FALSE(KillTimer(window, 8));
    cleanUp();
}

}  // namespace
