// Tables of values: the steps from, to and step give (their row counts, decimal x, the checks
// of bad steps), and the rows' values and slopes against closed forms.
#include <cmath>
#include <limits>

#include "analysis/value_table.h"
#include "tests/analysis/analysis_fixture.h"

namespace {

TEST(TableSteps, CountRowsAndLandOnDecimals) {
    struct Case {
        const char* shows;
        double from, to, step;
        int count;
        double third, last;  // x of row 3 (when there is one) and of the last row
    } cases[] = {
        {"whole steps", 0, 3, 1, 4, 3, 3},
        {"tenths land on 0.3 and on 1", 0, 1, 0.1, 11, 0.3, 1},
        {"a step that does not divide the span stops before it", 0, 1, 0.3, 4, 0.9, 0.9},
        {"downward", 3, 0, -1, 4, 0, 0},
        {"through zero, exactly 0 there", -0.3, 0.3, 0.1, 7, 0, 0.3},
        {"one row when the ends meet", 2, 2, 1, 1, 0, 2},
        {"a negative step for a single row", 2, 2, -5, 1, 0, 2},
        {"ends far apart in size: steps in doubles", 1e-300, 1, 0.25, 5, 0.75, 1},
        {"large numbers", 1e15, 1e15 + 40, 10, 5, 1e15 + 30, 1e15 + 40},
        {"a tenth of the span rounded up still ends on to", 0.123456789012345, 1.98765432109877, 0.186419753208643,
         11, 0.682716048638274, 1.98765432109877},
        {"a step a millionth short of to does not", 0, 1, 0.333333, 4, 0.999999, 0.999999},
    };
    for (const Case& c : cases) {
        TableSteps steps;
        ASSERT_EQ(planTableSteps(c.from, c.to, c.step, 1, steps), TableStepsCheck::Fine) << c.shows;
        ASSERT_EQ(steps.count, c.count) << c.shows;
        EXPECT_EQ(tableX(steps, 0), c.from) << c.shows;
        if (c.count > 3) {
            EXPECT_EQ(tableX(steps, 3), c.third) << c.shows;
        }
        EXPECT_EQ(tableX(steps, steps.count - 1), c.last) << c.shows;
    }
}

TEST(TableSteps, RefuseStepsThatGiveNoTableOrTooLongAOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* shows;
        double from, to, step;
        int curves;
        TableStepsCheck check;
    } cases[] = {
        {"no step", 0, 1, 0, 1, TableStepsCheck::StepIsZero},
        {"no step, ends equal", 1, 1, 0, 1, TableStepsCheck::StepIsZero},
        {"leads away upward", 0, 1, -0.1, 1, TableStepsCheck::StepLeadsAway},
        {"leads away downward", 1, 0, 0.1, 1, TableStepsCheck::StepLeadsAway},
        {"not a number", nan, 1, 0.1, 1, TableStepsCheck::NotFinite},
        {"an infinite end", 0, inf, 1, 1, TableStepsCheck::NotFinite},
        {"the limit itself", 0, valueTableRowLimit - 1, 1, 1, TableStepsCheck::Fine},
        {"one row past the limit", 0, valueTableRowLimit, 1, 1, TableStepsCheck::TooManyRows},
        {"the limit is over all curves", 0, valueTableRowLimit / 2, 1, 2, TableStepsCheck::TooManyRows},
        {"a million rows", 0, 1, 1e-6, 1, TableStepsCheck::TooManyRows},
        {"a span past the largest double", -1e308, 1e308, 1e300, 1, TableStepsCheck::TooManyRows},
        {"x would repeat", 1e10, 1e10 + 1, 1e-6, 1, TableStepsCheck::StepTooSmall},
    };
    for (const Case& c : cases) {
        TableSteps steps;
        EXPECT_EQ(planTableSteps(c.from, c.to, c.step, c.curves, steps), c.check) << c.shows;
    }
}

TableSteps stepsOf(double from, double to, double step) {
    TableSteps steps;
    EXPECT_EQ(planTableSteps(from, to, step, 1, steps), TableStepsCheck::Fine);
    return steps;
}

TEST(ValueTable, ValuesAndSlopesOfTheParabola) {
    AnalysisGraph graph = graphOf({"x^2"});
    graph.range = AnalysisRange{-10, 10, false};
    std::vector<ValueRow> rows = valueTableRows(graph, {0}, stepsOf(0, 3, 1));
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].x, i);
        ASSERT_TRUE(rows[i].defined && rows[i].slopeDefined) << i;
        EXPECT_EQ(rows[i].y, i * i);
        EXPECT_TRUE(closeTo(rows[i].slope, 2 * i, 1e-9)) << i;
    }
}

TEST(ValueTable, UndefinedPointsAndSeveralCurvesInTurn) {
    AnalysisGraph graph = graphOf({"sqrt(x)", "1/x", "sin(x)"}, 1);
    graph.range = AnalysisRange{-10, 10, false};
    std::vector<ValueRow> rows = valueTableRows(graph, {0, 1, 2}, stepsOf(-1, 1, 1));
    ASSERT_EQ(rows.size(), 9u);
    struct Expected {
        int curve;
        double x;
        bool defined;
        double y;
        bool slopeDefined;
        double slope;
    } expected[] = {
        {0, -1, false, 0, false, 0},
        {0, 0, true, 0, false, 0},  // a value, but no slope at the end of the domain
        {0, 1, true, 1, true, 0.5},
        {1, -1, true, -1, true, -1},
        {1, 0, false, 0, false, 0},
        {1, 1, true, 1, true, -1},
        {2, -1, true, std::sin(-M_PI / 180), true, std::cos(M_PI / 180) * M_PI / 180},  // in degrees
        {2, 0, true, 0, true, M_PI / 180},
        {2, 1, true, std::sin(M_PI / 180), true, std::cos(M_PI / 180) * M_PI / 180},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(rows[i].curve, e.curve) << i;
        EXPECT_EQ(rows[i].x, e.x) << i;
        ASSERT_EQ(rows[i].defined, e.defined) << i;
        if (e.defined) {
            EXPECT_TRUE(closeTo(rows[i].y, e.y, 1e-15)) << i;
        }
        ASSERT_EQ(rows[i].slopeDefined, e.slopeDefined) << i;
        if (e.slopeDefined) {
            EXPECT_NEAR(rows[i].slope, e.slope, 1e-9 * std::fabs(e.slope)) << i;
        }
    }
}

}  // namespace
