#pragma once

// Bounds that hold the values the special-function routines compute over a range of arguments
// (not only the true function's values): the routines' own end values, ordered by where the true
// function rises or falls, moved outward by a part in 1e9 (and 1e-300 among subnormal values)
// for the routines' approximation and rounding errors. For the expression language's interval runner.

struct ValueBounds {
    double lo, hi;
    bool mayBeNaN = false;
};

// gammaFunction over [lo, hi], which holds no pole (0 or a negative whole number).
ValueBounds gammaFunctionBounds(double lo, double hi);

// jacobiSn, jacobiCn or jacobiDn over [uLo, uHi] at one modulus k within [0, 1].
enum class JacobiFunction { Sn, Cn, Dn };
ValueBounds jacobiBounds(JacobiFunction function, double uLo, double uHi, double k);

// ellipticF and ellipticE over the amplitudes [phiLo, phiHi] and the moduli [kLo, kHi] within
// [0, 1]; ellipticK over [kLo, kHi] within [0, 1); ellipticEc over [kLo, kHi] within [0, 1].
ValueBounds ellipticFBounds(double phiLo, double phiHi, double kLo, double kHi);
ValueBounds ellipticEBounds(double phiLo, double phiHi, double kLo, double kHi);
ValueBounds ellipticKBounds(double kLo, double kHi);
ValueBounds ellipticEcBounds(double kLo, double kHi);
