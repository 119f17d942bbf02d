#pragma once

// Complete elliptic integral of the second kind E(k) = E(π/2, k); 1 for k ≥ 1.
double ellipticEc(double k);
