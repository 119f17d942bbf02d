// Mouse input as window messages (buttons, moves, the wheel, leaving, the context menu), the
// capture, the key state, popup menus, the overlay, and where an owned window opens by default.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/qt/windows/window_handles.h"
#include "window_test_support.h"

namespace {
using namespace window_test;

class Mouse : public ::testing::Test {
protected:
    void SetUp() override { received().clear(); }
    void TearDown() override {
        setHandler(nullptr);
        cleanUp();
    }
};

// Counts pure black in the area, edges included: QRect's bottom and right are the last row and
// column inside it, hence <=. The mask drops the alpha byte. The area must lie within the image.
int blackPixels(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += (image.pixel(x, y) & 0xffffff) == 0;
    return count;
}

// The GET_X and GET_Y macros keep the sign, which a plain LOWORD would lose: -25 travels as 0xFFE7
// and would read as 65511.
POINT at(const Message& m) { return POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)}; }

TEST_F(Mouse, ButtonsAndMovesArriveWithTheirPositionAndKeys) {
    HWND window = makeWindow(400, 440, true);
    struct Case {
        const char* shows;
        // One MK_ value serves as the button to press and as the bit expected in wParam.
        int button;
        UINT down, up;
    } cases[] = {
        {"left", MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {"middle", MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP},
        {"right", MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP},
    };
    for (const Case& c : cases) {
        received().clear();
        testing_hooks::pressMouse(window, 30, 40, c.button, MK_SHIFT);
        testing_hooks::moveMouse(window, 35, 47, c.button, MK_SHIFT);
        // No modifier is passed here, so wParam must be 0 once the button is up.
        testing_hooks::releaseMouse(window, 50, 60, c.button);
        auto downs = receivedOf(window, c.down);
        auto moves = receivedOf(window, WM_MOUSEMOVE);
        auto ups = receivedOf(window, c.up);
        ASSERT_EQ(downs.size(), 1u) << c.shows;
        ASSERT_EQ(moves.size(), 1u) << c.shows;
        ASSERT_EQ(ups.size(), 1u) << c.shows;
        EXPECT_EQ(at(downs[0]).x, 30) << c.shows;
        EXPECT_EQ(at(downs[0]).y, 40) << c.shows;
        EXPECT_EQ(downs[0].wParam, WPARAM(c.button | MK_SHIFT)) << c.shows << ": the button pressed is held";
        EXPECT_EQ(moves[0].wParam, WPARAM(c.button | MK_SHIFT)) << c.shows;
        EXPECT_EQ(at(moves[0]).x, 35) << c.shows;
        EXPECT_EQ(ups[0].wParam, WPARAM(0)) << c.shows << ": the released button is no longer held";
        EXPECT_EQ(at(ups[0]).y, 60) << c.shows;
    }
}

TEST_F(Mouse, PositionsLeftOfTheClientAreaAreNegative) {
    HWND window = makeWindow(400, 440, true);
    // The press comes first, so the move outside the client area is a drag with the button held.
    testing_hooks::pressMouse(window, 10, 10, MK_LBUTTON);
    testing_hooks::moveMouse(window, -25, -3, MK_LBUTTON);
    auto moves = receivedOf(window, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(at(moves[0]).x, -25);
    EXPECT_EQ(at(moves[0]).y, -3);
}

TEST_F(Mouse, TheRightButtonsReleaseAsksForTheContextMenuAtTheScreenPosition) {
    HWND window = makeWindow(400, 440, true);
    testing_hooks::clickMouse(window, 70, 80, MK_RBUTTON);
    auto menus = receivedOf(window, WM_CONTEXTMENU);
    ASSERT_EQ(menus.size(), 1u);
    // The menu message gives screen coordinates, unlike the button messages, so the click point is
    // converted before comparing. The way back through ScreenToClient must land on 70, 80 again.
    POINT expected{70, 80};
    ClientToScreen(window, &expected);
    EXPECT_EQ(at(menus[0]).x, expected.x);
    EXPECT_EQ(at(menus[0]).y, expected.y);
    EXPECT_EQ(menus[0].wParam, reinterpret_cast<WPARAM>(window));
    POINT back = expected;
    ScreenToClient(window, &back);
    EXPECT_EQ(back.x, 70);
    EXPECT_EQ(back.y, 80);
}

TEST_F(Mouse, TheWheelCarriesItsTurnAndTheScreenPosition) {
    HWND window = makeWindow(400, 440, true);
    testing_hooks::turnWheelAt(window, 40, 50, -2, MK_CONTROL);
    auto wheels = receivedOf(window, WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    // Two notches towards the user make -240, held in the high word of wParam; the key bits are in
    // the low word.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -2 * WHEEL_DELTA);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(wheels[0].wParam), MK_CONTROL);
    POINT expected{40, 50};
    ClientToScreen(window, &expected);
    EXPECT_EQ(at(wheels[0]).x, expected.x);
    EXPECT_EQ(at(wheels[0]).y, expected.y);
}

TEST_F(Mouse, LeavingIsReportedOnceAfterTrackMouseEvent) {
    HWND window = makeWindow(400, 440, true);
    testing_hooks::leaveWindow(window);
    EXPECT_TRUE(receivedOf(window, WM_MOUSELEAVE).empty()) << "not asked for";
    // The first field must hold the struct's size; the last is the hover time, of no use to
    // TME_LEAVE.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
    ASSERT_TRUE(TrackMouseEvent(&track));
    testing_hooks::leaveWindow(window);
    // One request is good for one leave: the second finds nothing asked for, so the total stays 1.
    testing_hooks::leaveWindow(window);
    EXPECT_EQ(receivedOf(window, WM_MOUSELEAVE).size(), 1u);
}

TEST_F(Mouse, CaptureIsKeptUntilReleased) {
    HWND window = makeWindow(400, 440, true);
    EXPECT_EQ(GetCapture(), nullptr);
    SetCapture(window);
    EXPECT_EQ(GetCapture(), window);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(receivedOf(window, WM_CAPTURECHANGED).size(), 1u);
    SetCapture(window);
    DestroyWindow(window);
    EXPECT_EQ(GetCapture(), nullptr) << "a destroyed window has no capture";
}

TEST_F(Mouse, KeyStateShowsTheModifiersOfTheKeyBeingHandled) {
    // Static so that the lambda can fill them without a capture.
    static SHORT controlState = 0, shiftState = 0;
    setHandler([](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_KEYDOWN) {
            controlState = GetKeyState(VK_CONTROL);
            shiftState = GetKeyState(VK_SHIFT);
        }
        return false;
    });
    HWND window = makeWindow(400, 440, true);
    testing_hooks::pressKeyWith(window, 'S', MK_CONTROL);
    // GetKeyState sets the top bit of a SHORT for a key held down, which makes the value negative.
    EXPECT_LT(controlState, 0);
    EXPECT_EQ(shiftState, 0);
    // The same key without Control shows that the earlier modifier does not stick.
    testing_hooks::pressKey(window, 'S');
    EXPECT_EQ(controlState, 0);
}

TEST_F(Mouse, APopupMenuReturnsOrPostsTheChoice) {
    HWND window = makeWindow(400, 440, true);
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 41, "First");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 42, "Second");
    POINT screen{20, 20};
    ClientToScreen(window, &screen);

    // Arranged beforehand because TrackPopupMenu does not return until the menu closes.
    testing_hooks::choosePopupMenuItemWhenShown(42);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, screen.x, screen.y, 0, window, nullptr), 42);
    EXPECT_EQ(testing_hooks::lastPopupMenuOutline(), "First\n-\nSecond\n");
    testing_hooks::processPendingEvents();
    EXPECT_TRUE(receivedOf(window, WM_COMMAND).empty()) << "a returned command is not sent";

    testing_hooks::choosePopupMenuItemWhenShown(41);
    // Without TPM_RETURNCMD the result just says success, and the command is posted, so it takes a
    // run of the events to arrive.
    EXPECT_NE(TrackPopupMenu(menu, 0, screen.x, screen.y, 0, window, nullptr), 0);
    testing_hooks::processPendingEvents();
    auto commands = receivedOf(window, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(41, 0));

    testing_hooks::choosePopupMenuItemWhenShown(0);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, screen.x, screen.y, 0, window, nullptr), 0) << "dismissed";
}

TEST_F(Mouse, ChecksAndRadioMarksShowInAPopupAndItsSubmenu) {
    HWND window = makeWindow(400, 440, true);
    HMENU view = CreatePopupMenu();
    AppendMenuA(view, MF_STRING, 51, "Colours");
    AppendMenuA(view, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(view, MF_STRING, 52, "Width 1");
    AppendMenuA(view, MF_STRING, 53, "Width 2");
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 41, "First");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "View");

    // The result is the mark the item had before, so the first call answers unchecked and the
    // second checked. A result of -1 means nothing was there to mark.
    EXPECT_EQ(CheckMenuItem(menu, 51, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED)) << "found in the submenu";
    EXPECT_EQ(CheckMenuItem(menu, 51, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 99, MF_BYCOMMAND | MF_CHECKED), DWORD(-1)) << "no such item";
    EXPECT_EQ(CheckMenuItem(view, 1, MF_BYPOSITION | MF_CHECKED), DWORD(-1)) << "a separator has no mark";
    // Items 52 to 53 form the group and 53 gets the mark; the outline below shows it on Width 2,
    // so the refused call after this one changed nothing.
    EXPECT_TRUE(CheckMenuRadioItem(view, 52, 53, 53, MF_BYCOMMAND));
    EXPECT_FALSE(CheckMenuRadioItem(view, 52, 53, 51, MF_BYCOMMAND)) << "the item to check is outside the group";
    POINT screen{20, 20};
    ClientToScreen(window, &screen);
    testing_hooks::choosePopupMenuItemWhenShown(52);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, screen.x, screen.y, 0, window, nullptr), 52) << "chosen in the submenu";
    EXPECT_EQ(testing_hooks::lastPopupMenuOutline(), "First\nView\n  Colours [x]\n  -\n  Width 1\n  Width 2 [x]\n");

    EXPECT_EQ(CheckMenuItem(menu, 51, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
    // Positions count from 0 and include the separator, so 2 and 3 are Width 1 and Width 2. The
    // mark moves from the second to the first.
    EXPECT_TRUE(CheckMenuRadioItem(view, 2, 3, 2, MF_BYPOSITION));
    testing_hooks::choosePopupMenuItemWhenShown(0);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, screen.x, screen.y, 0, window, nullptr), 0);
    EXPECT_EQ(testing_hooks::lastPopupMenuOutline(), "First\nView\n  Colours\n  -\n  Width 1 [x]\n  Width 2\n");
}

TEST_F(Mouse, TheOverlayShowsOnScreenButNeverInTheImage) {
    HWND window = makeWindow(400, 440, true);
    // Painting is forced before the image is copied; a first paint coming later could change the
    // image and spoil the comparison.
    UpdateWindow(window);
    const QImage imageBefore = qtplatform::recordOf(window)->image.copy();
    OVERLAYITEM items[2] = {};
    items[0].kind = OVERLAY_TEXT_BOX;
    // An empty rectangle gives a corner, not a size; the check below expects the box to reach left
    // from x = 380.
    items[0].rect = RECT{380, 10, 380, 10};
    items[0].color = RGB(0, 0, 0);
    items[0].fill = RGB(255, 255, 255);
    std::snprintf(items[0].text, sizeof items[0].text, "x = 1   y = 2");
    items[1].kind = OVERLAY_DOTTED_FRAME;
    items[1].rect = RECT{50, 60, 150, 160};
    items[1].color = RGB(0, 0, 0);
    ASSERT_TRUE(SetWindowOverlay(window, items, 2));
    EXPECT_EQ(testing_hooks::overlayItems(window).size(), 2u);

    QWidget* client = qtplatform::clientWidgetOf(window);
    // The grab paints the widget as it would appear, overlay included, while the window's record
    // holds the image without it. A fixed 32-bit format gives the pixel counts the same layout to
    // read.
    QImage shown = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The row runs from x = 50 to 150, 101 pixels. A dotted edge blackens just part of them, so
    // the limit is about a quarter.
    EXPECT_GT(blackPixels(shown, QRect(50, 60, 101, 1)), 25) << "the band's top edge is dotted on screen";
    EXPECT_GT(blackPixels(shown, QRect(300, 10, 80, 1)), 60) << "the text box's top edge";
    EXPECT_EQ(qtplatform::recordOf(window)->image, imageBefore) << "the backing image holds no overlay";

    ASSERT_TRUE(SetWindowOverlay(window, nullptr, 0));
    EXPECT_TRUE(testing_hooks::overlayItems(window).empty());
    shown = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Zero over the whole client area also shows that the window itself draws no black, so the
    // counts above came from the overlay.
    EXPECT_EQ(blackPixels(shown, QRect(0, 0, shown.width(), shown.height())), 0) << "gone from the screen";
}

TEST_F(Mouse, AnOwnedWindowAtTheDefaultPlaceOpensBesideItsOwner) {
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The owners leave enough or too little room for the default 640 by 480. On a 1920 by 1080
    // screen the second owner is 1720 by 80: 200 pixels remain at the right, too few, but 1000
    // below. The third leaves 200 both ways, so the window has to overlap it.
    struct Case {
        const char* shows;
        RECT owner;  // left, top, width, height
        bool right, below;
    } cases[] = {
        {"room to the right", {screen.left(), screen.top(), 100, 100}, true, false},
        {"no room to the right: below", {screen.left(), screen.top(), screen.width() - 200, 80}, false, true},
        {"no room anywhere: cascade", {screen.left(), screen.top(), screen.width() - 200, screen.height() - 200}, false,
         false},
    };
    for (const Case& c : cases) {
        HWND owner = makeWindow(400, 440, true);
        MoveWindow(owner, c.owner.left, c.owner.top, c.owner.right, c.owner.bottom, TRUE);
        HWND owned = CreateWindowExA(0, recordingClass(), "owned", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owned, nullptr);
        RECT o = testing_hooks::windowRect(owner);
        RECT r = testing_hooks::windowRect(owned);
        // The default size is capped at nine tenths of the screen in whole-number arithmetic: 800
        // wide gives 720, so 640 stands; 600 wide gives 540.
        EXPECT_EQ(r.right - r.left, std::min(640, screen.width() * 9 / 10)) << c.shows << ": the default size";
        EXPECT_EQ(r.bottom - r.top, std::min(480, screen.height() * 9 / 10)) << c.shows;
        // The comparisons are strict, so windows that merely share an edge do not overlap.
        bool overlaps = r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom;
        EXPECT_EQ(!overlaps, c.right || c.below) << c.shows;
        if (c.right) {
            EXPECT_GE(r.left, o.right) << c.shows;
            EXPECT_EQ(r.top, o.top) << c.shows;
        }
        if (c.below) {
            EXPECT_EQ(r.left, o.left) << c.shows;
            EXPECT_GE(r.top, o.bottom) << c.shows;
        }
        // Destroying an owner destroys the windows it owns, so the next case starts with neither
        // on screen.
        DestroyWindow(owner);
    }
}

TEST_F(Mouse, TwoOwnedWindowsAtTheDefaultPlaceDoNotHideOneAnother) {
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    HWND owner = makeWindow(400, 440, true);
    MoveWindow(owner, screen.left(), screen.top(), 100, 100, TRUE);
    // Opens a visible 300 by 200 window and returns its rectangle, leaving it open, since the
    // second must find the first in place.
    auto openOwned = [&] {
        HWND owned = CreateWindowExA(0, recordingClass(), "owned", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                                     CW_USEDEFAULT, 300, 200, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(owned, nullptr);
        return testing_hooks::windowRect(owned);
    };
    RECT o = testing_hooks::windowRect(owner);
    RECT first = openOwned();
    RECT second = openOwned();
    EXPECT_GE(first.left, o.right) << "the first beside its owner";
    EXPECT_EQ(first.top, o.top);
    EXPECT_GE(second.left, o.right) << "the second beside its owner too";
    EXPECT_GT(second.left, first.left) << "moved on from the first's corner";
    EXPECT_GT(second.top, first.top);
    DestroyWindow(owner);
}

}  // namespace
