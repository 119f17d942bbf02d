// The error marker is a subnormal recognised by exact equality: its bits must survive.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "expr/evaluator.h"

namespace {

constexpr std::uint64_t markerBits = 0x000000000064FAE1ULL;

// Not inlined, so the value really goes through a call and back.
[[gnu::noinline]] double passThrough(double v) { return v; }

TEST(ErrorMarker, HasItsBitPatternAndIsASubnormal) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(errorMarker), markerBits);
    EXPECT_EQ(std::fpclassify(errorMarker), FP_SUBNORMAL);
    EXPECT_GT(errorMarker, 0.0);  // with subnormals flushed this would compare equal to 0
    EXPECT_NEAR(errorMarker / 3.26964e-317, 1.0, 1e-5);
}

TEST(ErrorMarker, SurvivesStorageReturnAndComparison) {
    EvalContext context;
    volatile double stored = evaluateExpression(context, "1/0", 0, 0, 0, 0, 0, 0);
    const double copy = stored;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(copy), markerBits);
    EXPECT_TRUE(passThrough(copy) == errorMarker);
    std::vector<double> samples(1000, 0.0);
    samples[500] = copy;
    EXPECT_TRUE(samples[500] == errorMarker);
    EXPECT_FALSE(samples[499] == errorMarker);  // 0 is not the marker
    EXPECT_FALSE(errorMarker == 0.0);
    EXPECT_FALSE(-errorMarker == errorMarker);
}

TEST(ErrorMarker, IsAnOrdinaryNumberToLaterOperators) {
    EvalContext context;
    const double doubled = evaluateExpression(context, "1/0*2", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(doubled), markerBits * 2);
    EXPECT_EQ(evaluateExpression(context, "+(1/0)", 0, 0, 0, 0, 0, 0), errorMarker);
    EXPECT_EQ(evaluateExpression(context, "-(1/0)", 0, 0, 0, 0, 0, 0), -errorMarker);
}

}  // namespace
