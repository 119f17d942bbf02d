#pragma once

// x! = Γ(x + 1), an exact product for whole numbers.
double factorial(double x);
