// Gamma function and factorial: exact whole-number results, the known error of the
// approximation, and values checked against the true gamma function.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "specfun/specfun.h"

namespace {

// The seven-term approximation is good to 5e-13 relative on [1, 2]; shifting adds rounding.
constexpr double approximationTolerance = 1e-12;

struct GammaCase {
    const char* shows;
    double x;
    double trueGamma;  // from a 50-digit reference computation
};

const GammaCase gammaCases[] = {
    {"half: sqrt(pi)", 0.5, 1.7724538509055160273},
    {"one shift below 1, negative result", -0.5, -3.5449077018110320546},
    {"two shifts below 1, positive result", -1.5, 2.3632718012073547031},
    {"small argument near the pole", 0.1, 9.5135076986687318363},
    {"tiny argument, one large division", 1e-5, 99999.422794225567673},
    {"inside [1, 2], no shift", 1.5, 0.88622692545275801365},
    {"one shift above 2", 2.5, 1.3293403881791370205},
    {"two shifts above 2", 3.7, 4.1706517837966031654},
    {"three shifts, between poles", -2.3, -1.4471073942559172639},
    {"long shift product", 150.2, 1.0370235662990395734e+261},
    {"near overflow, still finite", 171.5, 9.4833675668247993363e+307},
};

TEST(GammaFunction, AgreesWithTrueGammaWithinApproximationError) {
    for (const GammaCase& c : gammaCases) {
        SCOPED_TRACE(c.shows);
        // EXPECT_NEAR takes an absolute tolerance, so the relative one is scaled by the size of
        // the result: about 3.5e-12 for x = -0.5. Without fabs the negative results would give a
        // negative tolerance and fail.
        EXPECT_NEAR(gammaFunction(c.x), c.trueGamma,
                    approximationTolerance * std::fabs(c.trueGamma))
            << "x = " << c.x;
    }
}

TEST(GammaFunction, OneAndTwoAreExact) {
    EXPECT_EQ(gammaFunction(1.0), 1.0);
    EXPECT_EQ(gammaFunction(2.0), 1.0);
}

TEST(GammaFunction, WholeNumbersAboveTwoCarryTheApproximationError) {
    // Shifting 5 down reaches 2 through the approximation, not through the exact short cut.
    const double error5 = std::fabs(gammaFunction(5.0) - 24.0);
    // The lower bound matters too: a result that became exact would fail here. Relative to 24 the
    // two bounds are about 2e-13 and 8e-13.
    EXPECT_GT(error5, 0.5e-11);
    EXPECT_LT(error5, 2e-11);
    const double error10 = std::fabs(gammaFunction(10.0) - 362880.0);
    // Relative to 362880 the bounds are about 2.8e-13 and 6.9e-13, the same order as for 5.
    EXPECT_GT(error10, 1e-7);
    EXPECT_LT(error10, 2.5e-7);
}

TEST(GammaFunction, ReflectionFormulaHoldsAcrossTheNegativeAxis) {
    // Γ(x) Γ(1 − x) = π / sin(πx) ties the shifts below 1 to those above.
    const double pi = 3.141592653589793;
    // Starting at -7.95 in steps of 0.1 keeps x about 0.05 or more away from every whole number,
    // where sin(πx) would vanish and one of the two factors could sit on a pole.
    for (double x = -7.95; x < 8.0; x += 0.1) {
        const double expected = pi / std::sin(pi * x);
        // The tolerance is twice that of a single value, because the relative errors of the two
        // factors add up.
        EXPECT_NEAR(gammaFunction(x) * gammaFunction(1.0 - x), expected,
                    2e-12 * std::fabs(expected))
            << "x = " << x;
    }
}

struct LimitCase {
    const char* shows;
    double x;
    double expected;  // NaN means NaN expected
};

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// 172 overflows because Γ(172) = 171! is about 1.24e309, above the largest double of about
// 1.8e308. In the last row the half survives, since doubles near 1e15 are 0.125 apart, so the
// argument is truly not whole.
const LimitCase gammaLimitCases[] = {
    {"pole at zero", 0.0, nan},
    {"pole at minus zero", -0.0, nan},
    {"pole at -1", -1.0, nan},
    {"pole at -170", -170.0, nan},
    {"whole negative beyond the shift limit", -1e300, nan},
    {"NaN passes through", nan, nan},
    {"minus infinity", -inf, nan},
    {"just past overflow", 172.0, inf},
    {"large argument ends at once", 1e300, inf},
    {"plus infinity", inf, inf},
    {"huge negative non-whole ends at once", -1e15 - 0.5, 0.0},
};

TEST(GammaFunction, PolesOverflowAndHugeArgumentsEndWithTheirLimits) {
    for (const LimitCase& c : gammaLimitCases) {
        SCOPED_TRACE(c.shows);
        const double value = gammaFunction(c.x);
        // NaN compares unequal even to itself, so EXPECT_EQ would fail on a correct NaN.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(value)) << value;
        else
            EXPECT_EQ(value, c.expected);
    }
}

TEST(GammaFunction, UnderflowKeepsTheSignOfGamma) {
    // Γ is negative on (-201, -200) and positive on (-202, -201).
    EXPECT_TRUE(std::signbit(gammaFunction(-200.5)));
    EXPECT_FALSE(std::signbit(gammaFunction(-201.5)));
    // -0.0 equals 0.0, so this check accepts either zero; only the signbit checks tell them apart.
    EXPECT_EQ(gammaFunction(-200.5), 0.0);
    EXPECT_TRUE(std::signbit(gammaFunction(-1e15 - 0.5)));
    // Just inside the shifted range the loop itself gives the same kind of zero.
    EXPECT_EQ(gammaFunction(-199.5), 0.0);
    // The sign alternates between neighbouring whole numbers, so Γ is positive on (-200, -199), as
    // it is on (-202, -201).
    EXPECT_FALSE(std::signbit(gammaFunction(-199.5)));
}

struct FactorialCase {
    const char* shows;
    double x;
    double expected;
};

// 20! is above 2^53 but still an exact double, because it contains the factor 2^18 and what
// remains fits in 53 bits.
const FactorialCase exactFactorials[] = {
    {"zero", 0.0, 1.0},
    {"one", 1.0, 1.0},
    {"five", 5.0, 120.0},
    {"twenty, all 19 digits", 20.0, 2432902008176640000.0},
};

TEST(Factorial, WholeNumbersAreExactProducts) {
    for (const FactorialCase& c : exactFactorials) {
        SCOPED_TRACE(c.shows);
        EXPECT_EQ(factorial(c.x), c.expected);
    }
    // No approximation error enters: n! is the product n · (n − 1) · … · 2 as doubles.
    for (int n = 2; n <= 170; ++n) {
        double product = 1.0;
        // From 23! on the products no longer fit in 53 bits, so the order of multiplication can
        // change the last digits. Counting down from n is part of what the exact comparison pins.
        for (int factor = n; factor >= 2; --factor) product = product * factor;
        EXPECT_EQ(factorial(n), product) << n;
    }
}

TEST(Factorial, LargestWholeArgumentAgreesWithTrueValue) {
    const double trueValue = 7.2574156153079989674e+306;
    EXPECT_NEAR(factorial(170.0), trueValue, 1e-13 * trueValue);
}

TEST(Factorial, FractionalArgumentsGoThroughGammaBetweenOneAndTwo) {
    // Since 0.5! = Γ(1.5), both calls must give the same double, approximation error included.
    EXPECT_EQ(factorial(0.5), gammaFunction(1.5));
    EXPECT_NEAR(factorial(0.5), 0.88622692545275801365, approximationTolerance);
    // Here 2.5! = 2.5 · 1.5 · 0.5! = 3.75 · 0.886227, about 3.3234; the factor 3.33 makes the
    // tolerance roughly relative.
    EXPECT_NEAR(factorial(2.5), 3.3233509704478425512, approximationTolerance * 3.33);
    EXPECT_NEAR(factorial(10.3), 7379236.0973424650188, approximationTolerance * 7379236.1);
}

TEST(Factorial, HugeArgumentsOverflowWithoutLooping) {
    EXPECT_EQ(factorial(171.0), inf);
    // At 1e20 subtracting 1 leaves a double unchanged, so a plain countdown would never end; the
    // result has to come from an early stop.
    EXPECT_EQ(factorial(1e20), inf);
    EXPECT_EQ(factorial(inf), inf);
    EXPECT_TRUE(std::isnan(factorial(nan)));
}

}  // namespace
