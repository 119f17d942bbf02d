#pragma once

// Constants shared by the Landen-based elliptic routines.

// The descent stops at the first modulus (or term) of this size or less.
inline constexpr double landenTolerance = 1e-10;

inline constexpr double ellipticPi = 3.141592653589793;
inline constexpr double ellipticHalfPi = 1.5707963267948966;
