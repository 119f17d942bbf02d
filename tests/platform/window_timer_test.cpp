// Timers: WM_TIMER with the timer's ID at its interval until KillTimer, one timer per window and
// ID however often it is set, nothing after the window's end, and the calls that are refused.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "window_test_support.h"

namespace {
using namespace window_test;

// Runs the event loop for a while.
void runFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

size_t timerMessages(HWND window, UINT_PTR id) {
    size_t count = 0;
    for (const Message& m : receivedOf(window, WM_TIMER)) count += m.wParam == id;
    return count;
}

class Timers : public ::testing::Test {
protected:
    void SetUp() override { received().clear(); }
    void TearDown() override { cleanUp(); }
};

TEST_F(Timers, TickWithTheirIdUntilKilled) {
    HWND window = makeWindow();
    HWND other = makeWindow();
    ASSERT_EQ(SetTimer(window, 7, 5, nullptr), UINT_PTR(7));
    ASSERT_EQ(SetTimer(other, 7, 1000000, nullptr), UINT_PTR(7)) << "the same ID on another window is another timer";
    runFor(100);
    EXPECT_GE(timerMessages(window, 7), 2u);
    EXPECT_EQ(timerMessages(other, 7), 0u);

    EXPECT_TRUE(KillTimer(window, 7));
    EXPECT_FALSE(KillTimer(window, 7)) << "already gone";
    const size_t before = timerMessages(window, 7);
    runFor(50);
    EXPECT_EQ(timerMessages(window, 7), before);
    EXPECT_TRUE(KillTimer(other, 7));
}

TEST_F(Timers, SettingAnIdAgainRestartsItsOneTimer) {
    HWND window = makeWindow();
    ASSERT_EQ(SetTimer(window, 3, 1000000, nullptr), UINT_PTR(3));
    ASSERT_EQ(SetTimer(window, 3, 5, nullptr), UINT_PTR(3));  // the new interval holds
    runFor(100);
    EXPECT_GE(timerMessages(window, 3), 2u);
    EXPECT_TRUE(KillTimer(window, 3));
    EXPECT_FALSE(KillTimer(window, 3)) << "one timer, not two";
}

TEST_F(Timers, EndWithTheirWindow) {
    HWND window = makeWindow();
    ASSERT_NE(SetTimer(window, 1, 5, nullptr), UINT_PTR(0));
    DestroyWindow(window);
    received().clear();
    runFor(50);
    EXPECT_EQ(timerMessages(window, 1), 0u);
    EXPECT_FALSE(KillTimer(window, 1));
}

TEST_F(Timers, RefuseAnUnknownWindowAZeroIdAndACallback) {
    HWND window = makeWindow();
    HWND gone = makeWindow();
    DestroyWindow(gone);
    TIMERPROC callback = [](HWND, UINT, UINT_PTR, DWORD) {};
    EXPECT_EQ(SetTimer(gone, 1, 10, nullptr), UINT_PTR(0));
    EXPECT_EQ(SetTimer(nullptr, 1, 10, nullptr), UINT_PTR(0));
    EXPECT_EQ(SetTimer(window, 0, 10, nullptr), UINT_PTR(0));
    EXPECT_EQ(SetTimer(window, 1, 10, callback), UINT_PTR(0));
    EXPECT_FALSE(KillTimer(window, 1));
}

}  // namespace
