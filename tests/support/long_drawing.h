// Texts that make a drawing take minutes, generated rather than kept as files: one function of
// 32,000 terms (64 KB, inside the input limit) drawn for each of 1000 sweep steps, a million
// samples of 32,000 terms each.
#pragma once

#include <string>

inline constexpr int longDrawingTerms = 32000;
inline constexpr int longDrawingSweepSteps = 1000;

// "Function=k+x+x+...": terms terms in all.
inline std::string longFunctionText(int terms = longDrawingTerms) {
    std::string text = "Function=k";
    text.reserve(text.size() + 2 * static_cast<size_t>(terms));
    for (int i = 1; i < terms; ++i) text += "+x";
    return text;
}
