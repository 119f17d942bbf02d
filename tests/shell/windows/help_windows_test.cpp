// The Instructions and Functions windows: opening, captions, and scrolling by keys and by the
// scroll bar through the view that all windows of one text share.
#include <cstring>

#include "shell/help/help_texts.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

// Each test opens a help window by its menu command, scrolls or resizes it with messages, and then
// compares the text's HelpTextView with the scroll bar and, where painting matters, with the
// pixels. The view holds the scroll position and range together with the line and client sizes
// they are worked out from. It belongs to the text and not to a window, so every window of that
// text moves the same position.
class HelpWindows : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The views outlive the windows, so without this a test would start where the one before
        // it stopped scrolling.
        instructionsView().scrollPos = 0;
        functionsView().scrollPos = 0;
    }

    // The handle is the last top-level window after the command, so it must be fetched before
    // another window is opened.
    HWND openInstructions() {
        command(mainWindow, ID_HELP_INSTRUCTIONS);
        return lastTopLevel();
    }

    // Keeps overwriting its result, so the last match wins; this relies on liveWindows listing
    // windows in the order they were made.
    static HWND lastTopLevel() {
        HWND last = nullptr;
        for (HWND window : qtplatform::liveWindows()) {
            if (qtplatform::recordOf(window)->kind == qtplatform::WindowKind::TopLevel) {
                last = window;
            }
        }
        return last;
    }

    static void key(HWND window, WPARAM key) {
        // Sent, not posted: the key has been handled by the time this returns, and the view can be
        // read at once.
        SendMessageA(window, WM_KEYDOWN, key, 0);
    }
};

TEST_F(HelpWindows, EachCommandOpensANewWindow) {
    HWND first = openInstructions();
    HWND second = openInstructions();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(IsWindow(first));
    // Captions are compared exactly, including the space at the end of this one, which the
    // Functions caption lacks.
    EXPECT_EQ(textOf(first), "Instructions-Quorvantigraph 2.25 ");

    command(mainWindow, ID_HELP_FUNCTIONS);
    HWND functions = lastTopLevel();
    EXPECT_EQ(textOf(functions), "Function Instructions-Quorvantigraph 2.25");
    std::vector<HWND> children = qtplatform::childrenOf(functions);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(textOf(children[0]), "Print Functions");
}

TEST_F(HelpWindows, KeysScrollWithinTheRangeAndMoveTheThumb) {
    HWND window = openInstructions();
    HelpTextView& view = instructionsView();
    // Guards the division below, and the next check makes sure there is something to scroll.
    ASSERT_GT(view.lineHeight, 0);
    ASSERT_GT(view.scrollMax, 0);
    const int rows = view.clientHeight / view.lineHeight;
    // The range counts two rows more than the text has lines: 100 lines in a window of 30 whole
    // rows would give 72.
    EXPECT_EQ(view.scrollMax, instructionsLineCount + 2 - rows);

    for (WPARAM k : {WPARAM(VK_PRIOR), WPARAM(VK_UP), WPARAM(VK_HOME)}) {
        key(window, k);
        EXPECT_EQ(view.scrollPos, 0) << "at the top, key " << k;
    }
    key(window, VK_DOWN);
    EXPECT_EQ(view.scrollPos, 1);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 1);
    key(window, VK_NEXT);
    // A page is the number of whole rows, so after one line down the position is 1 + rows.
    EXPECT_EQ(view.scrollPos, 1 + rows);
    key(window, VK_END);
    EXPECT_EQ(view.scrollPos, view.scrollMax);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), view.scrollMax);
    // The letter A stands for keys that do not scroll; the others must stop at the end of the
    // range.
    for (WPARAM k : {WPARAM(VK_NEXT), WPARAM(VK_DOWN), WPARAM(VK_END), WPARAM('A')}) {
        key(window, k);
        EXPECT_EQ(view.scrollPos, view.scrollMax) << "at the bottom, key " << k;
    }
    key(window, VK_HOME);
    EXPECT_EQ(view.scrollPos, 0);
}

TEST_F(HelpWindows, ThumbDragScrollsAndReleaseChangesNothing) {
    HWND window = openInstructions();
    const int positions[] = {5, 12, 20};
    testing_hooks::dragScrollThumb(window, positions, 3);
    // Positions are absolute, so the last one, 20, counts and not the sum.
    EXPECT_EQ(instructionsView().scrollPos, 20);
    EXPECT_EQ(testing_hooks::shownScrollPos(window), 20);
    // The end of a drag and the end of scrolling carry no increment.
    SendMessageA(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30), 0);
    SendMessageA(window, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    // The release carried 30, so a handler that took its position would show here.
    EXPECT_EQ(instructionsView().scrollPos, 20);
}

TEST_F(HelpWindows, ScrollBarClicksScrollLikeTheKeys) {
    HWND window = openInstructions();
    testing_hooks::useScrollBar(window, SB_LINEDOWN);
    EXPECT_EQ(instructionsView().scrollPos, 1);
    testing_hooks::useScrollBar(window, SB_PAGEDOWN);
    // A reference, so it follows the scrolling: after the line up below it holds one less than was
    // checked here.
    const HelpTextView& view = instructionsView();
    EXPECT_EQ(view.scrollPos, 1 + view.clientHeight / view.lineHeight);
    testing_hooks::useScrollBar(window, SB_LINEUP);
    EXPECT_EQ(testing_hooks::shownScrollPos(window), view.scrollPos);
}

// Whether any dark pixel lies in the text row that starts at y.
bool rowHasInk(const QImage& image, int y, int height) {
    // Rows past the bottom of the image are left out, so a text row wholly outside it counts as
    // empty.
    for (int row = y; row < y + height && row < image.height(); ++row) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, row)) < 128) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(HelpWindows, PaintPutsTheLineAtTheScrollPositionOneRowDown) {
    // The Functions text: lines 0 and 2 are empty, line 1 is "FUNCTION INSTRUCTIONS:".
    command(mainWindow, ID_HELP_FUNCTIONS);
    HWND window = lastTopLevel();
    const HelpTextView& view = functionsView();
    const int h = view.lineHeight;
    const QImage top = clientImage(window);
    EXPECT_TRUE(rowHasInk(top, 2 * h, h)) << "line 1 two rows down";
    EXPECT_FALSE(rowHasInk(top, 3 * h, h)) << "line 2 is empty";

    SendMessageA(window, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    const QImage scrolled = clientImage(window);
    EXPECT_TRUE(rowHasInk(scrolled, h, h)) << "line 1 one row up";
    EXPECT_FALSE(rowHasInk(scrolled, 2 * h, h));
    EXPECT_TRUE(rowHasInk(scrolled, 3 * h, h)) << "line 3";

    InvalidateRect(window, nullptr, TRUE);
    // Compares all pixels, so leftovers from moving the old picture would be found.
    EXPECT_EQ(clientImage(window), scrolled) << "scrolling and a full repaint agree";
}

TEST_F(HelpWindows, InstructionLinesFitTheWindowAtItsDefaultSize) {
    HWND window = openInstructions();
    RECT client = {};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    for (int i = 0; i < instructionsLineCount; ++i) {
        SIZE extent = {};
        GetTextExtentPoint32A(dc, instructionsText[i], static_cast<int>(std::strlen(instructionsText[i])), &extent);
        // The text starts one character width in from the left edge, so that width counts toward
        // the limit.
        EXPECT_LE(instructionsView().charWidth + extent.cx, client.right) << instructionsText[i];
    }
    ReleaseDC(window, dc);
}

TEST_F(HelpWindows, TallWindowShowsTheWholeTextFromTheTop) {
    HWND window = openInstructions();
    // Scrolled away from the top first, so that the resize has a position to bring back to 0.
    SendMessageA(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 10), 0);
    const HelpTextView& view = instructionsView();
    // Six rows more than the lines exceed the two the range adds, and the 80 pixels leave room for
    // caption and borders.
    MoveWindow(window, 0, 0, 640, (instructionsLineCount + 6) * view.lineHeight + 80, TRUE);
    EXPECT_EQ(view.scrollMax, 0);
    EXPECT_EQ(view.scrollPos, 0);
}

TEST_F(HelpWindows, ReopenedWindowKeepsTheScrollPosition) {
    HWND window = openInstructions();
    SendMessageA(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 12), 0);
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    HWND again = openInstructions();
    EXPECT_EQ(instructionsView().scrollPos, 12);
    // The new window's scroll bar has to be set from the view, not just the view kept.
    EXPECT_EQ(GetScrollPos(again, SB_VERT), 12);
    EXPECT_EQ(functionsView().scrollPos, 0) << "each text has its own view";
}

TEST_F(HelpWindows, WindowsOfOneTextShareTheirPosition) {
    HWND first = openInstructions();
    HWND second = openInstructions();
    key(first, VK_DOWN);
    key(second, VK_DOWN);
    // One key in each window adds up to 2; separate positions would each stand at 1.
    EXPECT_EQ(instructionsView().scrollPos, 2);
}

TEST_F(HelpWindows, CloseWithTheMainWindow) {
    HWND instructions = openInstructions();
    command(mainWindow, ID_HELP_FUNCTIONS);
    HWND functions = lastTopLevel();
    DestroyWindow(mainWindow);
    // Waits for the program's quit with exit code 0 before looking at the help windows, which must
    // not keep it running.
    EXPECT_EQ(waitForQuit(), 0);
    EXPECT_FALSE(IsWindow(instructions));
    EXPECT_FALSE(IsWindow(functions));
}

}  // namespace
}  // namespace shelltest
