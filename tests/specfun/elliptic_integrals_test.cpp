// Elliptic integrals F, K, E and the complete E: reference values, the moduli 0 and 1, and
// relations between the complete and incomplete forms.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "specfun/specfun.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double halfPi = 1.5707963267948966;
const double largestBelowOne = std::nextafter(1.0, 0.0);
const double inf = std::numeric_limits<double>::infinity();

// The descent loses a few ulps at most.
constexpr double referenceTolerance = 1e-13;

struct IncompleteCase {
    const char* shows;
    double phi;
    double k;
    double f, e;  // F(φ, k) and E(φ, k) from a 50-digit reference computation (m = k²)
};

const IncompleteCase incompleteCases[] = {
    {"moderate modulus", 1.0, 0.5, 1.0373561200021772916, 0.96487645426862748546},
    {"amplitude past two multiples of pi", 7.0, 0.5, 7.4744038556208808118, 6.5725780896406030428},
    {"negative amplitude past -pi/2", -1.2, 0.5, -1.260711727356936705, -1.1439724786658816203},
    {"amplitude pi/2: the complete integrals", halfPi, 0.8, 1.9953027776647293717,
     1.2763499431699063467},
    {"amplitude near pi, large modulus", 3.0, 0.95, 5.0380010456618962091, 2.0642770797988850718},
    {"negative amplitude, several half turns", -10.0, 0.3, -10.22621882796688142,
     -9.7815399695748873747},
    {"modulus next to 1", 0.5, 0.999999, 0.52223805314334547337, 0.47942558141674260818},
    {"largest double below 1", 1.0, largestBelowOne, 1.2261911708835169789, 0.84147098480789654937},
    {"amplitude far out", 100.0, 0.7, 117.58117794949531301, 86.243133656921149206},
    {"tiny modulus: one step", 2.0, 1e-6, 2.0000000000005946003, 1.9999999999994053997},
};

TEST(EllipticIncomplete, AgreeWithReferenceValues) {
    for (const IncompleteCase& c : incompleteCases) {
        SCOPED_TRACE(c.shows);
        EXPECT_NEAR(ellipticF(c.phi, c.k), c.f, referenceTolerance * std::fabs(c.f));
        EXPECT_NEAR(ellipticE(c.phi, c.k), c.e, referenceTolerance * std::fabs(c.e));
    }
}

struct CompleteCase {
    const char* shows;
    double k;
    double completeK, completeE;  // from a 50-digit reference computation (m = k²)
    double toleranceK;
};

const CompleteCase completeCases[] = {
    {"moderate modulus", 0.5, 1.6857503548125960429, 1.4674622093394271555, referenceTolerance},
    {"small modulus", 0.1, 1.5747455615173559531, 1.5668619420216682908, referenceTolerance},
    {"tiny modulus: one step", 1e-5, 1.5707963268341665274, 1.5707963267556267111,
     referenceTolerance},
    {"large modulus", 0.9, 2.2805491384227703005, 1.1716970527816141138, referenceTolerance},
    {"larger modulus", 0.99, 3.3566005233611919425, 1.0284758090288040219, referenceTolerance},
    // 1 − k² keeps only about ten correct digits here, which K magnifies.
    {"modulus next to 1", 0.999999, 7.9474797735479670327, 1.0000074474777243921, 2e-12},
    {"largest double below 1: eight steps", largestBelowOne, 19.408121055678469713,
     1.0000000000000020992, referenceTolerance},
};

TEST(EllipticComplete, AgreeWithReferenceValues) {
    for (const CompleteCase& c : completeCases) {
        SCOPED_TRACE(c.shows);
        EXPECT_NEAR(ellipticK(c.k), c.completeK, c.toleranceK * c.completeK);
        EXPECT_NEAR(ellipticEc(c.k), c.completeE, referenceTolerance * c.completeE);
    }
}

TEST(EllipticIntegrals, ModulusZeroIsExact) {
    for (double phi : {-7.0, -1.0, 0.0, 0.4, 2.0, 50.0}) {
        EXPECT_EQ(ellipticF(phi, 0.0), phi);
        EXPECT_EQ(ellipticE(phi, 0.0), phi);
    }
    EXPECT_EQ(ellipticK(0.0), halfPi);
    EXPECT_EQ(ellipticEc(0.0), halfPi);
}

TEST(EllipticIntegrals, ModulusOneUsesTheClosedForms) {
    for (double phi : {-1.2, -0.3, 0.5, 1.0, 1.5}) {
        const double expected = std::atanh(std::sin(phi));
        EXPECT_NEAR(ellipticF(phi, 1.0), expected, 1e-14 * std::fabs(expected)) << phi;
    }
    // E(φ, 1) = sin φ, also past ±π/2 where the integrand |cos θ| would keep it growing.
    for (double phi : {-5.0, -1.0, 0.7, 2.0, 4.0}) EXPECT_EQ(ellipticE(phi, 1.0), std::sin(phi));
    EXPECT_EQ(ellipticEc(1.0), 1.0);
    EXPECT_EQ(ellipticK(1.0), 1.23456e306);
    EXPECT_EQ(ellipticK(1.5), 1.23456e306);
}

TEST(EllipticIntegrals, FirstKindAtModulusOneIsInfiniteWhereSineIsOne) {
    EXPECT_EQ(ellipticF(halfPi, 1.0), inf);
    EXPECT_EQ(ellipticF(-halfPi, 1.0), -inf);
}

TEST(EllipticIntegrals, HalfPiAmplitudeGivesTheCompleteIntegrals) {
    // Different loops reach the same values: the amplitude descent against the product ones.
    // (Not at the largest double below 1: there the integrand near π/2 is 1/k' ≈ 6.7e7, so the
    // 6e-17 by which the doubles π/2 and π miss their values moves F by about 4e-9.)
    for (double k : {0.05, 0.3, 0.6, 0.85, 0.99, 0.999999}) {
        EXPECT_NEAR(ellipticF(halfPi, k), ellipticK(k), 1e-14 * ellipticK(k)) << k;
        EXPECT_NEAR(ellipticE(halfPi, k), ellipticEc(k), 1e-14 * ellipticEc(k)) << k;
    }
}

TEST(EllipticIntegrals, AmplitudesAHairFromHalfPiGiveTheCompleteIntegrals) {
    // Just below ±π/2 the nearest multiple of π must not round across: F and E would be off by
    // 2K and 2E there, a jump the interval fuzzer found.
    for (double k : {0.3, 0.5, 0.9}) {
        for (double phi : {1.5707963267948963, 1.5707963267948961, -1.5707963267948968, -1.5707963267948963}) {
            const double sign = phi > 0.0 ? 1.0 : -1.0;
            EXPECT_NEAR(ellipticF(phi, k), sign * ellipticK(k), 1e-12 * ellipticK(k)) << phi << ", " << k;
            EXPECT_NEAR(ellipticE(phi, k), sign * ellipticEc(k), 1e-12 * ellipticEc(k)) << phi << ", " << k;
        }
    }
}

TEST(EllipticIntegrals, EachHalfTurnAddsTwiceTheCompleteIntegral) {
    // F(φ + π) = F(φ) + 2K and E(φ + π) = E(φ) + 2E: the amplitude follows the multiples of π.
    for (double k : {0.1, 0.5, 0.8, 0.95}) {
        for (double phi : {-4.0, -2.0, 0.3, 1.0, 5.0}) {
            const double f = ellipticF(phi, k) + 2.0 * ellipticK(k);
            const double e = ellipticE(phi, k) + 2.0 * ellipticEc(k);
            EXPECT_NEAR(ellipticF(phi + pi, k), f, 1e-14 * std::fabs(f)) << phi << ", " << k;
            EXPECT_NEAR(ellipticE(phi + pi, k), e, 1e-14 * std::fabs(e)) << phi << ", " << k;
        }
    }
}

TEST(EllipticIntegrals, LargestModulusBelowOneStaysFinite) {
    for (double phi : {-100.0, -halfPi, 0.0, 1.0, halfPi, 3.0, 1e6}) {
        EXPECT_TRUE(std::isfinite(ellipticF(phi, largestBelowOne))) << phi;
        EXPECT_TRUE(std::isfinite(ellipticE(phi, largestBelowOne))) << phi;
    }
    EXPECT_TRUE(std::isfinite(ellipticK(largestBelowOne)));
    EXPECT_TRUE(std::isfinite(ellipticEc(largestBelowOne)));
}

}  // namespace
