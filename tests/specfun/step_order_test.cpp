// The special functions against their algorithms written out step by step, in the order the
// operations are meant to run: equal to the bit over sweeps of their arguments. The accuracy
// tests next door allow rounding; these catch a product regrouped or a step reordered.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "specfun/specfun.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double halfPi = 1.5707963267948966;
constexpr double tolerance = 1e-10;

// Comparing bit patterns tells −0 from +0, which == treats as equal, and lets a NaN match the same
// NaN.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Shifts x into [1, 2] with Γ(x + 1) = x Γ(x) and collects the factors in f. For 3.5, f = 2.5 ·
// 1.5 = 3.75 and x = 1.5; for −0.5, f = 1 / −0.5 / 0.5 = −4 and x = 1.5.
double stepGamma(double x) {
    if (x == 1.0 || x == 2.0) return 1.0;
    double f = 1.0;
    if (x < 1.0) {
        while (x < 1.0) {
            f = f / x;
            x = x + 1.0;
        }
    } else {
        while (x > 2.0) {
            f = f * (x - 1.0);
            x = x - 1.0;
        }
    }
    const double c[7] = {75122.633153,  80916.6278952, 36308.2951477, 8687.24529705,
                         1168.92649479, 83.8676043424, 2.50662827511};
    double d = 1.0, n = 0.0;
    for (int i = 0; i <= 6; ++i) {
        d = d * (x + i);
        n = n + c[i] * std::pow(x, i);
    }
    const double power = std::pow(x + 5.5, x + 0.5);
    const double exponential = std::exp(-x - 5.5);
    // One rounded operation per statement fixes the grouping as (((power · exponential) · n) / d)
    // · f; another grouping can differ in the last bit.
    double result = power * exponential;
    result = result * n;
    result = result / d;
    return result * f;
}

// For 5 the loop gives a = 5 · 4 · 3 · 2 = 120 and leaves x = 1; stepGamma(2) is exactly 1, so
// small whole arguments come out exact.
double stepFactorial(double x) {
    if (x == 0.0) return 1.0;
    double a = 1.0;
    while (x > 1.0) {
        a = a * x;
        x = x - 1.0;
    }
    return stepGamma(x + 1.0) * a;
}

// For k = 0.8, s = 0.6 and the next modulus is 0.4 / 1.6 = 0.25.
double stepModulus(double k) {
    const double s = std::sqrt(1.0 - k * k);
    return (1.0 - s) / (1.0 + s);
}

double stepAmplitude(double phi, double k) {
    // n takes phi to the branch of tan around 0, and adding n · pi after atan restores it, so the
    // amplitude does not jump at odd multiples of π/2. For phi = 3.2, n = floor(1.52) = 1.
    const double n = std::floor(phi / pi + 0.5);
    const double k1 = stepModulus(k);
    // Equals √(1 − k²) in exact arithmetic, but going through k1 rounds differently, which a bit
    // comparison notices.
    const double g = (1.0 - k1) / (1.0 + k1);
    return std::atan(g * std::tan(phi - n * pi)) + n * pi + phi;
}

// The amplitude of the Jacobian functions, for a modulus below 1.
double stepJacobiPhi(double u, double k) {
    // Eight steps from the largest double below 1 fill entries 0 to 8. A modulus of 1 must not
    // come here, since the step would return it for ever.
    double moduli[10] = {};
    moduli[0] = k;
    int next = 1;
    while (k > tolerance) {
        k = stepModulus(k);
        moduli[next++] = k;
        u = u * 2.0 / (k + 1.0);
    }
    double phi = u;
    // Climbs from the smallest modulus back to entry 1; entry 0, the starting modulus, takes no
    // part.
    for (int j = next - 1; j >= 1; --j) phi = (std::asin(moduli[j] * std::sin(phi)) + phi) / 2.0;
    return phi;
}

double stepF(double phi, double k) {
    double f = 1.0;
    while (k > tolerance) {
        // The amplitude step needs the modulus before its own step, so it comes first; the factor
        // below then uses the new modulus.
        phi = stepAmplitude(phi, k);
        k = stepModulus(k);
        f = f * (k + 1.0) / 2.0;
    }
    return f * phi;
}

double stepK(double k) {
    double r = halfPi;
    while (k > tolerance) {
        k = stepModulus(k);
        r = r * (k + 1.0);
    }
    return r;
}

double stepEc(double k) {
    const double h = k * k / 2.0;
    double completeK = halfPi, t = 1.0, s = 1.0;
    while (k > tolerance) {
        k = stepModulus(k);
        completeK = completeK * (k + 1.0);
        t = t * k / 2.0;
        s = s + t;
    }
    return (1.0 - s * h) * completeK;
}

double stepE(double phi, double k) {
    const double fv = stepF(phi, k);
    const double h = k * k / 2.0;
    double t = 1.0, s = 1.0, p = 1.0, a = 0.0;
    // The test is on t, which starts at 1, so one step runs even for k = 0; t is then 0 and the
    // result is phi.
    while (t > tolerance) {
        phi = stepAmplitude(phi, k);
        k = stepModulus(k);
        t = k * t / 2.0;
        s = s + t;
        p = p * (1.0 + k);
        a = a + std::sin(phi) * k / p;
    }
    return (1.0 - s * h) * fv + a;
}

// 0 and 1e-11 lie below the tolerance and take no step in the loops that test k. At 1e-9 one step
// runs and gives exactly 0, as 1 − k² rounds to 1.
const double moduli[] = {0.0, 1e-11, 1e-9, 1e-6, 0.01, 0.1, 0.35, 0.5, 0.7, 0.9, 0.99,
                         0.999999, std::nextafter(1.0, 0.0)};

TEST(StepOrder, GammaAndFactorial) {
    for (int i = 0; i <= 4000; ++i) {
        const double x = -149.987 + i * 0.0749;  // never a whole number
        ASSERT_EQ(bits(gammaFunction(x)), bits(stepGamma(x))) << "gamma at " << x;
    }
    for (int i = 0; i <= 3400; ++i) {
        // Ends at 170, the largest whole number whose factorial fits a double.
        const double x = i * 0.05;
        ASSERT_EQ(bits(factorial(x)), bits(stepFactorial(x))) << "factorial at " << x;
    }
}

TEST(StepOrder, LandenSteps) {
    for (double k : moduli) {
        ASSERT_EQ(bits(landenModulus(k)), bits(stepModulus(k))) << k;
        for (int i = 0; i <= 200; ++i) {
            const double phi = -9.0 + i * 0.09;
            ASSERT_EQ(bits(landenAmplitude(phi, k)), bits(stepAmplitude(phi, k))) << phi << ", " << k;
        }
    }
}

TEST(StepOrder, JacobiFunctions) {
    for (double k : moduli) {
        for (int i = 0; i <= 400; ++i) {
            const double u = -12.0 + i * 0.06;
            const double phi = stepJacobiPhi(u, k);
            const double s = std::sin(phi);
            ASSERT_EQ(bits(jacobiSn(u, k)), bits(s)) << u << ", " << k;
            ASSERT_EQ(bits(jacobiCn(u, k)), bits(std::cos(phi))) << u << ", " << k;
            // s * s * k * k runs from left to right; squaring k first could change the last bit.
            ASSERT_EQ(bits(jacobiDn(u, k)), bits(std::sqrt(1.0 - s * s * k * k))) << u << ", " << k;
        }
    }
}

TEST(StepOrder, EllipticIntegrals) {
    for (double k : moduli) {
        ASSERT_EQ(bits(ellipticK(k)), bits(stepK(k))) << k;
        ASSERT_EQ(bits(ellipticEc(k)), bits(stepEc(k))) << k;
        for (int i = 0; i <= 200; ++i) {
            const double phi = -9.0 + i * 0.09;
            ASSERT_EQ(bits(ellipticF(phi, k)), bits(stepF(phi, k))) << phi << ", " << k;
            ASSERT_EQ(bits(ellipticE(phi, k)), bits(stepE(phi, k))) << phi << ", " << k;
        }
    }
}

}  // namespace
