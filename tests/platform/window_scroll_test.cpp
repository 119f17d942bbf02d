#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "window_test_support.h"

namespace {
using namespace window_test;

class ScrollBar : public ::testing::Test {
protected:
    void SetUp() override {
        window = makeWindow(640, 150, true, nullptr, WS_VSCROLL);
        SetScrollRange(window, SB_VERT, 0, 20, TRUE);
        SetScrollPos(window, SB_VERT, 5, TRUE);
        received().clear();
    }
    void TearDown() override { cleanUp(); }

    std::vector<std::pair<int, int>> scrolls() {
        std::vector<std::pair<int, int>> out;
        for (const auto& m : receivedOf(window, WM_VSCROLL)) out.push_back({LOWORD(m.wParam), HIWORD(m.wParam)});
        return out;
    }
    HWND window = nullptr;
};

TEST_F(ScrollBar, TheScrollBarLiesOutsideTheClientArea) {
    HWND plain = makeWindow(640, 150, false);
    RECT withBar, without;
    GetClientRect(window, &withBar);
    GetClientRect(plain, &without);
    EXPECT_LT(withBar.right, without.right);
    EXPECT_EQ(withBar.bottom, without.bottom);
}

TEST_F(ScrollBar, PositionsStayInsideTheRangeAndSetReturnsThePrevious) {
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 5);
    EXPECT_EQ(SetScrollPos(window, SB_VERT, 50, TRUE), 5);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 20);
    EXPECT_EQ(testing_hooks::shownScrollPos(window), 20);
    SetScrollRange(window, SB_VERT, 0, 8, TRUE);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 8);
    EXPECT_TRUE(testing_hooks::scrollBarEnabled(window));
    SetScrollRange(window, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(testing_hooks::scrollBarEnabled(window)) << "nothing to scroll";
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0);
}

TEST_F(ScrollBar, EveryUserRequestArrivesAsScrollMessageAndTheThumbWaitsForTheProgram) {
    const int requests[] = {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_TOP, SB_BOTTOM};
    for (int request : requests) testing_hooks::useScrollBar(window, request);
    std::vector<std::pair<int, int>> expected;
    for (int request : requests) expected.push_back({request, 0});
    EXPECT_EQ(scrolls(), expected);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 5);
    EXPECT_EQ(testing_hooks::shownScrollPos(window), 5) << "the program did not move it";
}

TEST_F(ScrollBar, TheProgramMovesTheThumbFromItsScrollHandler) {
    setHandler([](HWND w, UINT m, WPARAM wp, LPARAM, LRESULT*) {
        if (m == WM_VSCROLL && LOWORD(wp) == SB_LINEDOWN) SetScrollPos(w, SB_VERT, GetScrollPos(w, SB_VERT) + 1, TRUE);
        return false;
    });
    testing_hooks::useScrollBar(window, SB_LINEDOWN);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 6);
    EXPECT_EQ(testing_hooks::shownScrollPos(window), 6);
}

TEST_F(ScrollBar, TheWheelOverTheClientAreaScrollsThreeLinesANotch) {
    testing_hooks::turnWheel(window, -1);
    testing_hooks::turnWheel(window, 1);
    std::vector<std::pair<int, int>> expected(3, {SB_LINEDOWN, 0});
    expected.insert(expected.end(), 3, {SB_LINEUP, 0});
    EXPECT_EQ(scrolls(), expected);
    HWND plain = makeWindow(640, 150, true);
    testing_hooks::turnWheel(plain, 1);
    EXPECT_TRUE(receivedOf(plain, WM_VSCROLL).empty()) << "no scroll bar, no scrolling";
}

TEST_F(ScrollBar, DraggingTheThumbTracksThenReportsTheFinalPositionAndTheEnd) {
    const int path[] = {7, 12, 15};
    testing_hooks::dragScrollThumb(window, path, 3);
    std::vector<std::pair<int, int>> expected{{SB_THUMBTRACK, 7}, {SB_THUMBTRACK, 12}, {SB_THUMBTRACK, 15},
                                              {SB_THUMBPOSITION, 15}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(scrolls(), expected);
    EXPECT_EQ(testing_hooks::shownScrollPos(window), 5) << "released where the program left it";
}

}  // namespace
