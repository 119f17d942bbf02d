/*
 * Checks sending, posting and quitting, with and without a message box open. Handlers installed by
 * a test react to private messages and may post further ones, while runLoop drives the queue as a
 * program's main loop would. A sent message is answered before the call returns; a posted one
 * waits for a loop, either runLoop or the one inside the box. The tests then compare results, the
 * loop's exit code, recorded messages or static flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "window_test_support.h"

namespace {
using namespace window_test;

constexpr UINT kOpenBox = WM_USER + 1;
constexpr UINT kPing = WM_USER + 2;

class Messages : public ::testing::Test {
protected:
    // The hook is off so that MessageBoxA opens a real box with its own loop, which the modal
    // tests need.
    void SetUp() override { testing_hooks::enableMessageBoxHook(false); }
    void TearDown() override { cleanUp(); }
};

// The program's loop: get, translate, dispatch until WM_QUIT; returns the exit code.
int runLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The loop ends on WM_QUIT, whose wParam is the code given to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}

TEST_F(Messages, SendCallsTheProcedureAtOnceAndReturnsItsResult) {
    setHandler([](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
        if (m != kPing) return false;
        *r = static_cast<LRESULT>(wp) * 2;
        return true;
    });
    HWND window = makeWindow();
    EXPECT_EQ(SendMessageA(window, kPing, 21, 0), 42);
    EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(0x7777), kPing, 21, 0), 0);
}

TEST_F(Messages, PostedMessagesArriveInOrderAndQuitEndsTheLoopWithItsCode) {
    setHandler([](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
        if (m == kPing && wp == 3) PostQuitMessage(7);
        return false;
    });
    HWND window = makeWindow();
    PostMessageA(window, kPing, 1, 0);
    PostMessageA(window, kPing, 2, 0);
    PostMessageA(window, kPing, 3, 0);
    PostMessageA(window, kPing, 4, 0);  // after the quit was posted: still dispatched before WM_QUIT
    EXPECT_EQ(runLoop(), 7);
    auto pings = receivedOf(window, kPing);
    ASSERT_EQ(pings.size(), 4u);
    for (size_t i = 0; i < pings.size(); ++i) EXPECT_EQ(pings[i].wParam, i + 1);
}

TEST_F(Messages, AMessagePostedToAWindowThatIsGoneIsDropped) {
    HWND window = makeWindow();
    HWND other = makeWindow();
    PostMessageA(window, kPing, 1, 0);
    PostMessageA(other, kPing, 2, 0);
    // Destroyed with its message still queued; the quit posted next lets the loop end once the
    // other window's message is through.
    DestroyWindow(window);
    PostQuitMessage(0);
    EXPECT_EQ(runLoop(), 0);
    EXPECT_EQ(receivedOf(other, kPing).size(), 1u);
    EXPECT_FALSE(PostMessageA(window, kPing, 3, 0));
}

// While a real message box is open, posted messages reach their windows through its loop.
TEST_F(Messages, PostedMessagesAreDispatchedInsideAModalMessageBox) {
    static int pingsWhileOpen = 0;
    static bool boxOpen = false;
    pingsWhileOpen = 0;
    setHandler([](HWND w, UINT m, WPARAM wp, LPARAM, LRESULT*) {
        if (m == kOpenBox) {
            // Posted before the box opens, so it waits for the box's loop. That ping posts the
            // second, the second closes the box, and both count, giving 2.
            PostMessageA(w, kPing, 1, 0);
            boxOpen = true;
            // An OK box, which its close box closes (a Yes/No box takes only its buttons).
            MessageBoxA(nullptr, "The argument must be positive.", "Square Root Error", MB_OK);
            boxOpen = false;
            PostQuitMessage(5);
        } else if (m == kPing) {
            if (boxOpen) ++pingsWhileOpen;
            if (wp == 1) PostMessageA(w, kPing, 2, 0);
            else testing_hooks::closeActiveModal();
        }
        return false;
    });
    HWND window = makeWindow(300, 200, true);
    PostMessageA(window, kOpenBox, 0, 0);
    EXPECT_EQ(runLoop(), 5);
    EXPECT_EQ(pingsWhileOpen, 2);
}

TEST_F(Messages, QuitPostedInsideAModalLoopEndsTheProgramLoopAfterwards) {
    static bool closedAfterQuit = false;
    setHandler([](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == kOpenBox) {
            PostMessageA(w, kPing, 0, 0);
            MessageBoxA(nullptr, "text", "title", MB_OK);
            closedAfterQuit = true;
        } else if (m == kPing) {
            // The quit comes while the box is open and must neither close it nor be lost: the
            // message posted after it still arrives and closes the box, and runLoop then returns
            // 9.
            PostQuitMessage(9);
            PostMessageA(w, kPing + 1, 0, 0);
        } else if (m == kPing + 1) {
            testing_hooks::closeActiveModal();
        }
        return false;
    });
    HWND window = makeWindow(300, 200, true);
    PostMessageA(window, kOpenBox, 0, 0);
    EXPECT_EQ(runLoop(), 9);
    EXPECT_TRUE(closedAfterQuit) << "the box stays until it is answered";
}

}  // namespace
