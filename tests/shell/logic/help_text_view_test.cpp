// Scroll rules of the help text views, with a 16-pixel line and a text of 50 lines.
#include "shell/help/help_text_view.h"

#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

constexpr int lineCount = 50;
constexpr int lineHeight = 16;

// A view in a window of the given number of whole rows, at the given position.
HelpTextView viewOf(int rows, int position) {
    // The order matters: the row count comes from the line height, so the metrics go in before the
    // size. The position is set last and directly, which places the view without going through the
    // scrolling under test; callers must choose one within the range.
    HelpTextView view;
    takeHelpFontMetrics(view, lineHeight, 7);
    resizeHelpView(view, rows * lineHeight, lineCount);
    view.scrollPos = position;
    return view;
}

// Sends one request and tells where the view ends up.
int positionAfter(HelpTextView view, int request, int thumb = 0) {
    // The view is passed by value, so the caller's view is left alone. The request is first turned
    // into a distance, which scrollHelpView then applies or refuses.
    scrollHelpView(view, helpScrollIncrement(view, request, thumb));
    return view.scrollPos;
}

TEST(HelpTextViewSize, RangeLeavesTwoRowsBeyondTheText) {
    // 8 rows of 16 pixels show 8 lines; the range ends where lines 44..49 fill the window with
    // one row above and one row below to spare.
    const HelpTextView view = viewOf(8, 0);
    // 50 lines plus 2 spare rows less the 8 visible ones make 44, the largest position.
    EXPECT_EQ(view.scrollMax, lineCount + 2 - 8);
    EXPECT_EQ(view.clientHeight, 8 * lineHeight);
}

TEST(HelpTextViewSize, PartialRowsDoNotCount) {
    HelpTextView view;
    takeHelpFontMetrics(view, lineHeight, 7);
    // 143 pixels hold eight whole rows and 15 pixels of a ninth, so the range is the same as for
    // exactly 128.
    resizeHelpView(view, 8 * lineHeight + 15, lineCount);
    EXPECT_EQ(view.scrollMax, lineCount + 2 - 8);
}

TEST(HelpTextViewSize, WindowTallerThanTheTextShowsItFromTheFirstLine) {
    HelpTextView view = viewOf(8, 0);
    view.scrollPos = 30;
    // 52 rows hold all lines and both spare rows, so the range is exactly 0 and the old position
    // 30 has to come back to 0. With 90 rows the difference would be -38, and the range is held at
    // 0 instead.
    resizeHelpView(view, (lineCount + 2) * lineHeight, lineCount);
    EXPECT_EQ(view.scrollMax, 0);
    EXPECT_EQ(view.scrollPos, 0);
    resizeHelpView(view, (lineCount + 40) * lineHeight, lineCount);
    EXPECT_EQ(view.scrollMax, 0);
}

TEST(HelpTextViewSize, ShrinkingTheRangeClampsThePosition) {
    HelpTextView view = viewOf(8, 44);
    // The taller window lowers the range to 50 + 2 - 20 = 32. The old position 44 now lies past
    // the end and is pulled back to it.
    resizeHelpView(view, 20 * lineHeight, lineCount);
    EXPECT_EQ(view.scrollMax, 32);
    EXPECT_EQ(view.scrollPos, 32);
}

TEST(HelpTextViewSize, ViewWithoutMetricsDoesNotDivideByZero) {
    HelpTextView view;
    resizeHelpView(view, 100, lineCount);
    EXPECT_EQ(view.scrollMax, 0);
    // Without a line height a page is as many units as the window is high, here 100.
    EXPECT_EQ(helpScrollIncrement(view, SB_PAGEDOWN, 0), 100);
}

// One scroll request: the window height in whole rows, the starting position, the request with its
// thumb position, and the position expected afterwards. The thumb is 0 for requests that do not
// involve it.
struct ScrollCase {
    const char* what;
    int rows;
    int from;
    int request;
    int thumb;
    int expected;
};

class HelpTextViewScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(HelpTextViewScroll, MovesOnlyWithinTheRange) {
    const ScrollCase& c = GetParam();
    // A move that would leave the range is dropped whole, not shortened: from 41, a page of 8
    // would reach 49, beyond 44, so the view stays at 41, while a single line still goes to 42. A
    // window of 0 rows pages by one line, or paging would never move it.
    EXPECT_EQ(positionAfter(viewOf(c.rows, c.from), c.request, c.thumb), c.expected) << c.what;
}

// With 8 rows the range is 0..44.
INSTANTIATE_TEST_SUITE_P(
    Requests, HelpTextViewScroll,
    ::testing::Values(
        ScrollCase{"line down", 8, 0, SB_LINEDOWN, 0, 1},
        ScrollCase{"line up", 8, 5, SB_LINEUP, 0, 4},
        ScrollCase{"page down moves a window height", 8, 0, SB_PAGEDOWN, 0, 8},
        ScrollCase{"page up moves a window height", 8, 20, SB_PAGEUP, 0, 12},
        ScrollCase{"at the top, line up does nothing", 8, 0, SB_LINEUP, 0, 0},
        ScrollCase{"at the top, page up does nothing", 8, 0, SB_PAGEUP, 0, 0},
        ScrollCase{"at the top, top does nothing", 8, 0, SB_TOP, 0, 0},
        ScrollCase{"at the bottom, line down does nothing", 8, 44, SB_LINEDOWN, 0, 44},
        ScrollCase{"at the bottom, page down does nothing", 8, 44, SB_PAGEDOWN, 0, 44},
        ScrollCase{"at the bottom, bottom does nothing", 8, 44, SB_BOTTOM, 0, 44},
        ScrollCase{"three lines before the bottom, page down is ignored", 8, 41, SB_PAGEDOWN, 0, 41},
        ScrollCase{"three lines before the bottom, line down moves one", 8, 41, SB_LINEDOWN, 0, 42},
        ScrollCase{"near the top, page up is ignored, not shortened", 8, 3, SB_PAGEUP, 0, 3},
        ScrollCase{"top from the middle", 8, 20, SB_TOP, 0, 0},
        ScrollCase{"bottom from the middle", 8, 20, SB_BOTTOM, 0, 44},
        ScrollCase{"thumb drag follows the thumb", 8, 10, SB_THUMBTRACK, 30, 30},
        ScrollCase{"thumb drag beyond the range is ignored", 8, 10, SB_THUMBTRACK, 45, 10},
        ScrollCase{"releasing the thumb changes nothing", 8, 10, SB_THUMBPOSITION, 30, 10},
        ScrollCase{"end of scroll changes nothing", 8, 10, SB_ENDSCROLL, 0, 10},
        ScrollCase{"window lower than a line pages by one line down", 0, 10, SB_PAGEDOWN, 0, 11},
        ScrollCase{"window lower than a line pages by one line up", 0, 10, SB_PAGEUP, 0, 9}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return "case" + std::to_string(info.index); });

TEST(HelpTextViewScrollResult, TellsWhetherTheViewMoved) {
    HelpTextView view = viewOf(8, 0);
    EXPECT_TRUE(scrollHelpView(view, 3));
    // The calls build on each other: from 3, a move of -4 would end at -1, so it is refused and
    // the position remains 3. A move of 0 also reports false, as nothing changed on the screen.
    EXPECT_FALSE(scrollHelpView(view, -4));
    EXPECT_FALSE(scrollHelpView(view, 0));
    EXPECT_EQ(view.scrollPos, 3);
}

TEST(HelpTextViewPaint, WholeWindowAtTheTopDrawsFromTheFirstLine) {
    const HelpTextView view = viewOf(8, 0);
    const HelpLineRange range = helpLinesToPaint(view, 0, 8 * lineHeight, lineCount);
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.end, 8);
    EXPECT_EQ(helpLineTop(view, 0), lineHeight);  // one row below the top
}

TEST(HelpTextViewPaint, ScrolledWindowFillsTheTopRowWithThePreviousLine) {
    const HelpTextView view = viewOf(8, 10);
    const HelpLineRange range = helpLinesToPaint(view, 0, 8 * lineHeight, lineCount);
    EXPECT_EQ(range.first, 9);
    EXPECT_EQ(range.end, 18);
    EXPECT_EQ(helpLineTop(view, 9), 0);
    EXPECT_EQ(helpLineTop(view, 10), lineHeight);
}

TEST(HelpTextViewPaint, StripUncoveredByScrollingDrawsOnlyItsLines) {
    // After one line down the bottom row (pixels 112..128) is repainted.
    const HelpTextView view = viewOf(8, 1);
    const HelpLineRange range = helpLinesToPaint(view, 7 * lineHeight, 8 * lineHeight, lineCount);
    EXPECT_EQ(range.first, 7);
    EXPECT_EQ(range.end, 9);
}

TEST(HelpTextViewPaint, StopsAtTheLastLine) {
    const HelpTextView view = viewOf(8, 44);
    const HelpLineRange range = helpLinesToPaint(view, 0, 8 * lineHeight, lineCount);
    EXPECT_EQ(range.first, 43);
    EXPECT_EQ(range.end, lineCount);
}

}  // namespace
