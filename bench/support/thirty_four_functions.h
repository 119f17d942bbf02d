// The heavy function graph of the benchmarks: 34 curves of seven shapes, each raised by 0 to 4,
// as one function text.
#pragma once

#include <string>

inline std::string thirtyFourFunctionsText() {
    std::string text = "f";
    const char* shapes[] = {"sin(x)", "cos(x)*k2", "x^2/10", "x^3/100", "exp(x/5)", "sqrt(x+10)", "abs(x)-5"};
    for (int i = 0; i < 34; ++i) text += "=" + std::string(shapes[i % 7]) + "+" + std::to_string(i % 5);
    return text;
}
