// The readout box never covers the graph's title: it stands at the top right below the title's
// line, and moves to the frame's lower right corner while the pointer is under it.
#include "shell/graph/graph_view.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using namespace testing_hooks;

bool readoutArea(HWND graph, RECT& area) {
    for (const OVERLAYITEM& item : overlayItems(graph))
        if (item.kind == OVERLAY_TEXT_BOX) return GetOverlayItemRect(&item, &area);
    return false;
}

bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

TEST_F(MainWindowTest, TheReadoutStandsBelowTheTitleAndGivesWayToThePointer) {
    setField(SettingField::MainTitle, "A title long enough to reach the top right corner of the window");
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    // A small window, where the box below the title reaches into the frame.
    MoveWindow(graph, 0, 0, 420, 340, TRUE);
    UpdateWindow(graph);
    const PlotLayout& layout = graphViewOf(graph)->drawn.layout;
    const int titleBottom = layout.titleHeight / 2 + layout.titleHeight;

    moveMouse(graph, layout.margin + layout.plotWidth / 3, layout.margin + layout.plotHeight / 2);
    RECT box = {};
    ASSERT_TRUE(readoutArea(graph, box));
    EXPECT_GE(box.top, titleBottom) << "below the title's line";
    RECT client = {};
    GetClientRect(graph, &client);
    EXPECT_LE(box.right, client.right);

    // The pointer under the box, inside the frame: the box goes to the frame's lower right
    // corner, clear of the pointer and inside the frame.
    ASSERT_GT(box.bottom, layout.margin + 2);
    const POINT under{std::min<int>(box.right - 10, layout.width - layout.margin - 5), box.bottom - 2};
    ASSERT_TRUE(contains(box, under));
    moveMouse(graph, under.x, under.y);
    RECT moved = {};
    ASSERT_TRUE(readoutArea(graph, moved));
    EXPECT_FALSE(contains(moved, under));
    EXPECT_LE(moved.bottom, layout.height - layout.margin);
    EXPECT_LE(moved.right, layout.width - layout.margin);
    EXPECT_GT(moved.top, layout.height / 2);
}

}  // namespace
}  // namespace shelltest
