#pragma once

// Gamma function of a real argument (Lanczos approximation, exact 1 at 1 and 2).
double gammaFunction(double x);
