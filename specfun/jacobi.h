#pragma once

// Jacobian elliptic functions of the argument u and the modulus k (not m = k²).
double jacobiSn(double u, double k);
double jacobiCn(double u, double k);
double jacobiDn(double u, double k);
