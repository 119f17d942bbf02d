#include <gtest/gtest.h>

#include <vector>

#include "plot/axis_labels.h"

namespace {

std::vector<double> labels(double b, double e, int n) {
    std::vector<double> values;
    int count = logLabelCount(b, e, n);
    for (int j = 0; j < count; ++j) values.push_back(logLabelValue(b, n, j));
    return values;
}

using Values = std::vector<double>;

TEST(LogLabels, RunThroughTheMultipliersDecadeByDecade) {
    struct Case {
        const char* shows;
        double b, e;
        int n;
        Values expected;
    } cases[] = {
        {"3 per decade from 1 to 100", 1, 100, 3, {1, 2, 5, 10, 20, 50, 100}},
        {"1 per decade from 1 to 1000", 1, 1000, 1, {1, 10, 100, 1000}},
        {"the axis ends at the label past a maximum of 50", 1, 50, 3, {1, 2, 5, 10, 20, 50, 100}},
        {"labels are multiples of the minimum", 2, 400, 2, {2, 4, 20, 40, 200, 400}},
        {"a maximum equal to the minimum shows the first label only", 5, 5, 3, {5}},
        {"a maximum below the minimum shows the first label only", 100, 10, 3, {100}},
        {"4 per decade", 1, 10, 4, {1, 2, 4, 8, 10}},
        {"5 per decade", 1, 10, 5, {1, 2, 3, 5, 8, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(labels(c.b, c.e, c.n), c.expected) << c.shows;
}

TEST(LogLabels, NineLabelsPerDecadeFromATenth) {
    Values values = labels(0.1, 10, 9);
    ASSERT_EQ(values.size(), 19u);
    EXPECT_DOUBLE_EQ(values[0], 0.1);
    EXPECT_DOUBLE_EQ(values[8], 0.9);
    EXPECT_DOUBLE_EQ(values[9], 1);
    EXPECT_DOUBLE_EQ(values[18], 10);
}

TEST(LogLabels, OnlyTheOfferedCountsHaveMultipliers) {
    for (int n : {1, 2, 3, 4, 5, 9}) EXPECT_EQ(labelMultipliers(n).size(), static_cast<size_t>(n)) << n;
    for (int n : {0, 6, 7, 8, 10, -1, 2000000000}) EXPECT_TRUE(labelMultipliers(n).empty()) << n;
}

TEST(LogLabels, AnInfiniteMaximumStopsAtTheFirstLabel) {
    EXPECT_EQ(logLabelCount(1, 1e308 * 10, 9), 1);
}

TEST(TickLength, IsAFortiethOrHalfTheAreaWithGridLines) {
    PlotLayout layout;
    layout.width = 1000;
    layout.height = 800;
    layout.plotWidth = 830;
    layout.plotHeight = 610;
    EXPECT_EQ(tickLength(layout, Axis::X, false), 15);
    EXPECT_EQ(tickLength(layout, Axis::Y, false), 20);
    EXPECT_EQ(tickLength(layout, Axis::X, true), 400);
    EXPECT_EQ(tickLength(layout, Axis::Y, true), 500);
}

}  // namespace
