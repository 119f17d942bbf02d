// The four top-level windows as they are created: class, caption with its exact blanks, style,
// owner, place and size, and what their class gives them (redraw styles, background, icon,
// arrow cursor).
#include <cctype>

#include "platform/qt/windows/window_handles.h"
#include "shell/icon/app_icon.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using WindowFrames = MainWindowTest;

// Window class names are compared without regard to case, so "WinProg" matches "WINPROG". The
// length check comes first because the loop indexes b with positions taken from a.
bool sameClassName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts keep bytes above 127 from reaching std::tolower as negative values, for which
        // its behaviour is undefined.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

TEST_F(WindowFrames, EachWindowHasTheClassCaptionStyleOwnerAndPlaceOfItsTable) {
    struct Row {
        const char* what;
        HWND window;
        const char* className;
        const char* caption;
        DWORD style;        // as created, WS_VISIBLE aside
        bool ownedByMain;
        RECT place;         // left, top, width, height; width 0: chosen by the platform
        COLORREF background;
    };
    const DWORD helpStyle = WS_OVERLAPPEDWINDOW | WS_VSCROLL;
    // The initialisers run in order, so the calls that yield the graph and help windows have all
    // returned before the loop checks the first row.
    const Row rows[] = {
        {"main", mainWindow, "WinProg", "Quorvantigraph-2.25", WS_OVERLAPPEDWINDOW, false, {20, 20, 400, 440},
         RGB(255, 255, 198)},
        {"graph", plot(), "PlotWin", "Graph Window-Quorvantigraph ", WS_OVERLAPPEDWINDOW, true, {0, 0, 0, 0},
         RGB(255, 255, 255)},
        {"instructions", openInstructionsWindow(), "insWin", "Instructions-Quorvantigraph 2.25 ", helpStyle, true,
         {50, 215, 640, 150}, RGB(255, 255, 255)},
        {"functions", openFunctionsWindow(), "funcWin", "Function Instructions-Quorvantigraph 2.25", helpStyle, true,
         {100, 235, 640, 150}, RGB(255, 255, 255)},
    };
    // The loop compares handles, not pictures, and so relies on a repeated load of the same
    // resource giving the same handle.
    const HICON icon = LoadIconA(instance(), MAKEINTRESOURCEA(appIconResource));
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    for (const Row& row : rows) {
        ASSERT_NE(row.window, nullptr) << row.what;
        const qtplatform::WindowRecord* record = qtplatform::recordOf(row.window);
        ASSERT_NE(record, nullptr) << row.what;
        EXPECT_TRUE(sameClassName(record->windowClass.name, row.className)) << row.what << ": " << record->windowClass.name;
        EXPECT_EQ(textOf(row.window), row.caption) << row.what;
        // The visible bit is masked out of the style here, and visibility gets its own check on
        // the next line.
        EXPECT_EQ(record->style & ~DWORD(WS_VISIBLE), row.style) << row.what;
        EXPECT_TRUE(IsWindowVisible(row.window)) << row.what;
        EXPECT_EQ(record->parent, nullptr) << row.what;
        EXPECT_EQ(record->owner, row.ownedByMain ? mainWindow : nullptr) << row.what;
        // In this table right and bottom hold width and height, not edges: {50, 215, 640, 150}
        // expects a right edge of 690 and a bottom edge of 365.
        if (row.place.right != 0) {
            const RECT r = testing_hooks::windowRect(row.window);
            EXPECT_EQ(r.left, row.place.left) << row.what;
            EXPECT_EQ(r.top, row.place.top) << row.what;
            EXPECT_EQ(r.right - r.left, row.place.right) << row.what;
            EXPECT_EQ(r.bottom - r.top, row.place.bottom) << row.what;
        }
        EXPECT_EQ(record->windowClass.style, UINT(CS_HREDRAW | CS_VREDRAW)) << row.what;
        // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the components pass
        // through QColor one by one: RGB(255, 255, 198) is 0xC6FFFF as a COLORREF and 0xFFFFC6 as
        // a QRgb. The mask drops the alpha byte.
        EXPECT_EQ(qtplatform::backgroundColour(*record).rgb() & 0xffffffu,
                  QColor(GetRValue(row.background), GetGValue(row.background), GetBValue(row.background)).rgb() & 0xffffffu)
            << row.what;
        EXPECT_EQ(record->windowClass.icon, icon) << row.what;
        EXPECT_EQ(record->windowClass.cursor, arrow) << row.what;
    }
}

}  // namespace
}  // namespace shelltest
