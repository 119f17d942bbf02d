#pragma once

// Incomplete elliptic integral of the second kind E(phi, k), phi in radians, modulus k.
double ellipticE(double phi, double k);
