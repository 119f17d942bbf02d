// The data-mode Y auto scale: the range it finds and the pairs it lists as outside the X range.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing.h"
#include "plot/data_curves.h"
#include "plot/draw_graph.h"

namespace {

TEST(DataAutoScale, FindsTheRangeFromTheFirstPairOfTheFirstSet) {
    struct Case {
        const char* shows;
        std::string text;
        double yMin, yMax;
    } cases[] = {
        {"the first y unrounded, then widened to one digit", "0,1\n20,3\n5,-2", -2, 3},
        {"widening rounds outward", "0,1.5\n1,37.3\n2,-0.0372", -0.04, 40},
        {"later sets widen the range", "0,2@1,-37.3", -40, 2},
        {"an empty first set leaves the range opened at 0", "@1,37.3\n2,5", 0, 40},
        {"a first set of one number holds no pair", "5@1,-37.3", -40, 0},
        {"no pairs at all leave 0 to 0", "", 0, 0},
    };
    testing_hooks::enableMessageBoxHook(true);
    for (const Case& c : cases) {
        ItemList sets;
        splitItems(c.text, false, sets);
        double yMin = -99, yMax = -99;
        rangeWarningShown = 1;  // silent: only the range is looked at here
        autoScaleY(sets, -10, 10, nullptr, yMin, yMax);
        EXPECT_DOUBLE_EQ(yMin, c.yMin) << c.shows;
        EXPECT_DOUBLE_EQ(yMax, c.yMax) << c.shows;
    }
    rangeWarningShown = 0;
    testing_hooks::enableMessageBoxHook(false);
}

}  // namespace
