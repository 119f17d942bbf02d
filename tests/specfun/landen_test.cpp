// One descending Landen step of the modulus and of the amplitude.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "specfun/specfun.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double halfPi = 1.5707963267948966;

TEST(LandenModulus, FixedPointsAndSmallModuli) {
    EXPECT_EQ(landenModulus(0.0), 0.0);
    EXPECT_EQ(landenModulus(1.0), 1.0);
    // Below about 7.5e-9, 1 - k² rounds to 1 and the step gives exactly 0.
    EXPECT_EQ(landenModulus(7e-9), 0.0);
    EXPECT_GT(landenModulus(1e-7), 0.0);
    // Reference values; for small k the cancellation in 1 − √(1 − k²) costs digits.
    EXPECT_NEAR(landenModulus(1e-3), 2.5000012500007813546e-7, 1e-9 * 2.5e-7);
    EXPECT_NEAR(landenModulus(0.5), 0.07179676972449082589, 1e-15 * 0.072);
}

TEST(LandenModulus, LargestModulusBelowOneDescendsInEightSteps) {
    // The Jacobian functions keep the moduli of the descent in a table of 10 entries.
    double k = std::nextafter(1.0, 0.0);
    int steps = 0;
    while (k > 1e-10) {
        k = landenModulus(k);
        ++steps;
        ASSERT_LE(steps, 9) << "descent does not end";
    }
    EXPECT_EQ(steps, 8);
}

struct MultipleCase {
    const char* shows;
    double phi;
    double expected;
};

const MultipleCase multipleCases[] = {
    {"zero", 0.0, 0.0},
    {"just below half of pi", 1.5, 0.0},
    {"half of pi is a tie and goes up", halfPi, 1.0},
    {"a hair below half of pi, where phi / pi + 1/2 rounds up to 1", 1.5707963267948963, 0.0},
    {"a hair below minus half of pi", -1.5707963267948968, -1.0},
    {"minus half of pi is a tie and goes up to 0", -halfPi, 0.0},
    {"just above pi", 3.2, 1.0},
    {"just below minus pi", -3.2, -1.0},
    {"seven radians", 7.0, 2.0},
    {"far out", 1000.0, 318.0},
};

TEST(NearestPiMultiple, RoundsToTheNearestMultipleWithTiesUp) {
    for (const MultipleCase& c : multipleCases) {
        SCOPED_TRACE(c.shows);
        EXPECT_EQ(nearestPiMultiple(c.phi), c.expected);
    }
}

TEST(LandenAmplitude, SatisfiesTheLandenRelationOfTangents) {
    // tan(φ₁ − φ) = k' tan φ with k' = √(1 − k²).
    for (double k : {0.1, 0.5, 0.9, 0.999}) {
        const double complementary = std::sqrt(1.0 - k * k);
        for (double phi = -3.0; phi <= 3.0; phi += 0.25) {
            const double expected = complementary * std::tan(phi);
            EXPECT_NEAR(std::tan(landenAmplitude(phi, k) - phi), expected,
                        1e-12 * std::fabs(expected) + 1e-15)
                << "phi = " << phi << ", k = " << k;
        }
    }
}

TEST(LandenAmplitude, DoublesAtModulusZeroAndGrowsTwoPiPerHalfTurn) {
    for (double phi : {0.3, 1.0, 2.5, -4.0}) {
        EXPECT_NEAR(landenAmplitude(phi, 0.0), 2.0 * phi, 1e-15 * std::fabs(2.0 * phi)) << phi;
        const double base = landenAmplitude(phi, 0.7);
        EXPECT_NEAR(landenAmplitude(phi + pi, 0.7), base + 2.0 * pi,
                    1e-14 * std::fabs(base + 2 * pi))
            << phi;
    }
}

}  // namespace
