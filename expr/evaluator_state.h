// The values every evaluation reads: one copy for the program, overwritten by each call of
// evaluateExpression.
#pragma once

struct EvaluatorVariables {
    double x = 0.0;
    double k = 0.0;
    double k2 = 0.0;
    double k3 = 0.0;
    double k4 = 0.0;
    int degrees = 0;  // nonzero: trigonometry and the backslash operator work in degrees
};

extern EvaluatorVariables evaluatorVariables;

inline constexpr double piValue = 3.141592653589793;
