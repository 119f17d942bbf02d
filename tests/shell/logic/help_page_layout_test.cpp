// Page geometry of printed help texts.
#include "shell/help/help_page_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpPageLayout, MarginsAndLinesFromThePageSize) {
    // A letter page at 600 dpi with a 100-unit line.
    const HelpPageLayout layout = helpPageLayout(5100, 6600, 100, 50);
    EXPECT_EQ(layout.left, 212);
    EXPECT_EQ(layout.top, 275);
    EXPECT_EQ(layout.linesPerPage, 59);  // 6600 * 9 / 1000, rounded down
    EXPECT_EQ(layout.tabDistance, 250);
}

TEST(HelpPageLayout, PageTooSmallForOneTextLineStillPrintsOne) {
    // Otherwise every page would hold only its header and printing would never end.
    EXPECT_EQ(helpPageLayout(500, 150, 100, 50).linesPerPage, 2);
    EXPECT_EQ(helpPageLayout(500, 100, 0, 50).linesPerPage, 90);  // no line height: one-unit lines
}

}  // namespace
