// Jacobian elliptic functions sn, cn, dn: reference values, the moduli 0 and 1, and the
// identities that tie them together.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "specfun/specfun.h"

namespace {

// Equals 1 − 2⁻⁵³. Its square rounds to 1 − 2⁻⁵², so 1 − k² is still 2⁻⁵² rather than 0 and the
// descent can move away from 1.
const double largestBelowOne = std::nextafter(1.0, 0.0);

// The descent and its climb back lose a few ulps at most.
constexpr double referenceTolerance = 1e-13;

struct JacobiCase {
    const char* shows;
    double u;
    double k;
    double sn, cn, dn;  // from a 50-digit reference computation (parameter m = k²)
};

const JacobiCase jacobiCases[] = {
    {"moderate modulus, first quarter", 1.0, 0.5, 0.82263557812986235968, 0.56856899809517148994,
     0.91149200566913190034},
    {"third quarter period", 5.0, 0.7, -0.92400118262195139158, -0.38238961088559301191,
     0.76265895989720419568},
    {"negative argument", -2.0, 0.3, -0.93060423714826087615, -0.36602698507310008431,
     0.9602384171871865462},
    {"small argument, large modulus", 0.3, 0.9, 0.29210979143104547299, 0.95638479167650460541,
     0.96482341104348727237},
    {"cn near a zero", 10.0, 0.99, -0.99995144419915464507, -0.0098544022662419325147,
     0.14140430251611453682},
    {"tiny modulus: one step", 1.0, 1e-5, 0.84147098480053014271, 0.54030230587961214951,
     0.99999999996459632909},
    {"many periods out", 30.0, 0.8, -0.99910559906998238267, 0.042284771573364544891,
     0.60095284442332691631},
    {"modulus next to 1", 2.0, 0.999999, 0.96402799143738595777, 0.26580073687858599783,
     0.26580423326991344134},
    {"largest double below 1: eight steps", 1.0, largestBelowOne, 0.76159415595576490708,
     0.64805427366388537729, 0.64805427366388547666},
    {"negative argument, several periods", -7.5, 0.6, -0.47062580541203550725,
     0.88233290275285149328, 0.95930395936892611493},
};

TEST(JacobiFunctions, AgreeWithReferenceValues) {
    for (const JacobiCase& c : jacobiCases) {
        SCOPED_TRACE(c.shows);
        // The tolerance scales with the reference, so cn = −0.00985 near its zero is held to about
        // 1e-15. A reference of 0 would demand exact equality.
        EXPECT_NEAR(jacobiSn(c.u, c.k), c.sn, referenceTolerance * std::fabs(c.sn));
        EXPECT_NEAR(jacobiCn(c.u, c.k), c.cn, referenceTolerance * std::fabs(c.cn));
        EXPECT_NEAR(jacobiDn(c.u, c.k), c.dn, referenceTolerance * std::fabs(c.dn));
    }
}

// No descent step runs at modulus 0, so the argument reaches sin and cos unchanged and exact
// equality can be asked for.
TEST(JacobiFunctions, ModulusZeroGivesTheCircularFunctions) {
    for (double u : {-20.0, -1.0, 0.0, 0.5, 3.0, 100.0}) {
        EXPECT_EQ(jacobiSn(u, 0.0), std::sin(u)) << u;
        EXPECT_EQ(jacobiCn(u, 0.0), std::cos(u)) << u;
        EXPECT_EQ(jacobiDn(u, 0.0), 1.0) << u;
    }
}

// The Landen step maps 1 to itself, so a descent from 1 would never end and these values need a
// closed form. Tolerances are relative because sech(700) is only about 2e-304.
TEST(JacobiFunctions, ModulusOneGivesTanhAndSech) {
    for (double u : {-30.0, -3.0, -0.5, 0.5, 1.0, 20.0, 700.0}) {
        const double sech = 1.0 / std::cosh(u);
        EXPECT_NEAR(jacobiSn(u, 1.0), std::tanh(u), 1e-15 * std::fabs(std::tanh(u))) << u;
        EXPECT_NEAR(jacobiCn(u, 1.0), sech, 1e-14 * sech) << u;
        EXPECT_NEAR(jacobiDn(u, 1.0), sech, 1e-14 * sech) << u;
    }
    EXPECT_EQ(jacobiSn(0.0, 1.0), 0.0);
    EXPECT_EQ(jacobiCn(0.0, 1.0), 1.0);
}

TEST(JacobiFunctions, ModulusOneTakesTheLimitsWhereTheExponentialOverflows) {
    // exp overflows above about 709.78, and a quotient of two infinities is NaN, which fails every
    // comparison here. At 710 sech is still about 9e-309, yet exactly 0 is expected.
    for (double u : {710.0, 1e10, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(jacobiSn(u, 1.0), 1.0) << u;
        EXPECT_EQ(jacobiSn(-u, 1.0), -1.0) << u;
        EXPECT_EQ(jacobiCn(u, 1.0), 0.0) << u;
        EXPECT_EQ(jacobiCn(-u, 1.0), 0.0) << u;
        EXPECT_EQ(jacobiDn(u, 1.0), 0.0) << u;
        EXPECT_EQ(jacobiDn(-u, 1.0), 0.0) << u;
    }
}

TEST(JacobiFunctions, SquareIdentitiesHoldOverASweep) {
    // sn² + cn² = 1 and dn² + k² sn² = 1; dn must use the starting modulus.
    const double moduli[] = {0.0,  1e-12,    1e-6,           0.1, 0.3, 0.5, 0.7, 0.9,
                             0.99, 0.999999, largestBelowOne};
    for (double k : moduli) {
        for (double u = -25.0; u <= 25.0; u += 0.37) {
            const double sn = jacobiSn(u, k);
            const double cn = jacobiCn(u, k);
            const double dn = jacobiDn(u, k);
            // Doubles lie 2.2e-16 apart just above 1 and 1.1e-16 just below, so 4e-16 allows one
            // step up or three down.
            EXPECT_NEAR(sn * sn + cn * cn, 1.0, 4e-16) << "u = " << u << ", k = " << k;
            // With the last modulus of the descent, near 0, dn would be about 1 and this sum about
            // 1 + k² sn²: up to 1.81 for k = 0.9.
            EXPECT_NEAR(dn * dn + k * k * sn * sn, 1.0, 4e-16) << "u = " << u << ", k = " << k;
        }
    }
}

TEST(JacobiFunctions, QuarterPeriodIsK) {
    // sn(K) = 1 and dn(K) = √(1 − k²): ties the descent here to the one of ellipticK.
    for (double k : {0.1, 0.5, 0.8, 0.95}) {
        const double quarter = ellipticK(k);
        EXPECT_NEAR(jacobiSn(quarter, k), 1.0, 1e-15) << k;
        const double complementary = std::sqrt(1.0 - k * k);
        EXPECT_NEAR(jacobiDn(quarter, k), complementary, 1e-14 * complementary) << k;
        // At 2K sn crosses zero with slope −1, so an error in K shows here doubled. At K itself sn
        // and dn are both flat and would hide it.
        EXPECT_NEAR(jacobiSn(2.0 * quarter, k), 0.0, 1e-14) << k;
        EXPECT_NEAR(jacobiCn(2.0 * quarter, k), -1.0, 1e-15) << k;
    }
}

TEST(JacobiFunctions, ArcSineOfSnIsInvertedByF) {
    // am(u) = asin(sn u) inside the first quarter period, and F(am(u), k) = u.
    for (double k : {0.2, 0.6, 0.9}) {
        const double quarter = ellipticK(k);
        // Past K asin would return π − am(u), and close below K its slope grows without bound and
        // magnifies the rounding of sn; the sweep ends at 0.8 K.
        for (double u = 0.05; u < 0.8 * quarter; u += 0.05) {
            const double amplitude = std::asin(jacobiSn(u, k));
            EXPECT_NEAR(ellipticF(amplitude, k), u, 1e-13 * u) << "u = " << u << ", k = " << k;
        }
    }
}

TEST(JacobiFunctions, StayFiniteForHugeArguments) {
    for (double k : {0.5, largestBelowOne}) {
        // Each descent step at most doubles u, so eight steps turn 1e300 into less than 2.6e302,
        // still finite when it reaches sin.
        for (double u : {1e6, -1e12, 1e300}) {
            EXPECT_TRUE(std::isfinite(jacobiSn(u, k))) << u;
            EXPECT_TRUE(std::isfinite(jacobiCn(u, k))) << u;
            EXPECT_TRUE(std::isfinite(jacobiDn(u, k))) << u;
        }
    }
}

}  // namespace
