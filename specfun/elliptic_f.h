#pragma once

// Incomplete elliptic integral of the first kind F(phi, k), phi in radians, modulus k.
double ellipticF(double phi, double k);
