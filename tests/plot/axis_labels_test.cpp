/*
 * Checks the label values and texts of logarithmic and linear axes, and the lengths of their
 * ticks. Two helpers build a whole row of labels: the logarithmic one asks for the count and then
 * for each value by index, the linear one turns each value into text together with the spacing of
 * its row. Most tests hold such a row, or single calls, against a table whose message names the
 * failing case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/axis_labels.h"
#include "plot/number_format.h"

namespace {

// The end e only decides the count; each value follows from b, n and its index. From 1 to 50 with
// n = 3 the count must be 7, so the row ends at 100.
std::vector<double> labels(double b, double e, int n) {
    std::vector<double> values;
    int count = logLabelCount(b, e, n);
    for (int j = 0; j < count; ++j) values.push_back(logLabelValue(b, n, j));
    return values;
}

using Values = std::vector<double>;

// The values are compared exactly, without tolerance, which suits these whole numbers; the row
// starting at 0.1 has its own test.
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

// The texts of the labels of a linear axis, as the axis writes them.
std::vector<std::string> linearLabels(double minimum, double maximum, int steps) {
    std::vector<std::string> texts;
    char text[numberTextSize];
    // Both ends get a label, so 4 steps from -10 to 10 give five texts.
    for (int j = 0; j <= steps; ++j) {
        // The spacing goes along because a value alone can't show whether it is a rounding
        // remainder: 1.11022E-16 reads as 0 among labels 0.1 apart, while 1E-20 stays among labels
        // 1E-20 apart.
        formatLabel(linearLabelValue(minimum, maximum, j, steps), linearLabelSpacing(minimum, maximum, steps), text,
                    sizeof text);
        texts.emplace_back(text);
    }
    return texts;
}

using Texts = std::vector<std::string>;

TEST(LinearLabels, ReadRightAtZeroAndAtTheEndsOfTheDoubles) {
    struct Case {
        const char* shows;
        double minimum, maximum;
        int steps;
        Texts expected;
    } cases[] = {
        {"the default axis", -10, 10, 4, {"-10", "-5", "0", "5", "10"}},
        {"a step onto zero leaves 1.11022E-016, shown as 0", -0.7, 0.5, 12,
         {"-0.7", "-0.6", "-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3", "0.4", "0.5"}},
        {"so does a reversed axis", 0.5, -0.7, 12,
         {"0.5", "0.4", "0.3", "0.2", "0.1", "0", "-0.1", "-0.2", "-0.3", "-0.4", "-0.5", "-0.6", "-0.7"}},
        {"tiny labels that are multiples of their spacing stay", 0, 4E-20, 4,
         {"0", "1E-020", "2E-020", "3E-020", "4E-020"}},
        {"a minimum within a millionth of the spacing reads as 0 too", 1E-300, 1, 1, {"0", "1"}},
        {"one just past a millionth stays", 2E-6, 1, 1, {"2E-006", "1"}},
        {"the span of the doubles overflows: labels still between the ends", -1E308, 1E308, 4,
         {"-1E+308", "-5E+307", "0", "5E+307", "1E+308"}},
        {"the largest doubles, one step", -1.7976931348623157E308, 1.7976931348623157E308, 1,
         {"-1.79769E+308", "1.79769E+308"}},
        {"a span that fits but whose multiples overflow", 0, 1.5E308, 2, {"0", "7.5E+307", "1.5E+308"}},
    };
    for (const Case& c : cases) EXPECT_EQ(linearLabels(c.minimum, c.maximum, c.steps), c.expected) << c.shows;
}

// The limit scales with the spacing: for 0.1 it is 1E-7, so 2E-7 keeps its text and 9.9E-8 becomes
// 0.
TEST(LinearLabels, OnlyTheRemainderOfRoundingBecomesZero) {
    char text[numberTextSize];
    struct Case {
        double value;
        long double spacing;
        const char* expected;
    } cases[] = {
        {1.11022E-16, 0.1L, "0"},     // far below a millionth of the spacing
        {-1.11022E-16, 0.1L, "0"},    // no "-0"
        {2E-7, 0.1L, "2E-007"},       // past a millionth of 0.1
        {9.9E-8, 0.1L, "0"},
        {1E-300, 0, "1E-300"},        // no spacing, no rule
        {5E-324, 1E-320L, "4.94066E-324"},
    };
    for (const Case& c : cases) {
        formatLabel(c.value, c.spacing, text, sizeof text);
        EXPECT_STREQ(text, c.expected) << c.value << " among values " << static_cast<double>(c.spacing) << " apart";
    }
}

TEST(LogLabels, NineLabelsPerDecadeFromATenth) {
    Values values = labels(0.1, 10, 9);
    // Two decades of nine labels plus the closing 10 make 19. The assertion ends the test on a
    // shorter row, before the indexing below could run past it.
    ASSERT_EQ(values.size(), 19u);
    EXPECT_DOUBLE_EQ(values[0], 0.1);
    EXPECT_DOUBLE_EQ(values[8], 0.9);
    EXPECT_DOUBLE_EQ(values[9], 1);
    EXPECT_DOUBLE_EQ(values[18], 10);
}

TEST(LogLabels, OnlyTheOfferedCountsHaveMultipliers) {
    for (int n : {1, 2, 3, 4, 5, 9}) EXPECT_EQ(labelMultipliers(n).size(), static_cast<size_t>(n)) << n;
    // Counts that aren't offered give an empty list, even a negative or huge one.
    for (int n : {0, 6, 7, 8, 10, -1, 2000000000}) EXPECT_TRUE(labelMultipliers(n).empty()) << n;
}

TEST(LogLabels, AnInfiniteMaximumStopsAtTheFirstLabel) {
    // 1e308 * 10 overflows to infinity, and the count must still be finite for loops that run up
    // to it.
    EXPECT_EQ(logLabelCount(1, 1e308 * 10, 9), 1);
}

TEST(TickLength, IsAFortiethOrHalfTheAreaWithGridLines) {
    PlotLayout layout;
    layout.width = 1000;
    layout.height = 800;
    layout.plotWidth = 830;
    layout.plotHeight = 610;
    // X ticks are measured against the height and Y ticks against the width: 610 / 40 = 15.25
    // gives 15, and 830 / 40 = 20.75 gives 20. With grid lines it is half the full height or
    // width, not half the plot's.
    EXPECT_EQ(tickLength(layout, Axis::X, false), 15);
    EXPECT_EQ(tickLength(layout, Axis::Y, false), 20);
    EXPECT_EQ(tickLength(layout, Axis::X, true), 400);
    EXPECT_EQ(tickLength(layout, Axis::Y, true), 500);
}

}  // namespace
