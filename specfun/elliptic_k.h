#pragma once

// Complete elliptic integral of the first kind K(k) = F(π/2, k); 1.23456e306 for k ≥ 1.
double ellipticK(double k);
