// Reading the x-y pairs of one data set: numbers separated by commas or line feeds.
#pragma once

#include <string_view>

// Pairs in a set: s = commas + line feeds not directly after a comma, (s + 1) div 2 pairs.
// A last number without its partner is not read.
int countDataPairs(std::string_view set);

// The longest number a data number is read from; the rest of a longer run is skipped.
constexpr int maximumDataNumberLength = 63;

// Reads one set from left to right, never past its end.
class DataReader {
public:
    explicit DataReader(std::string_view set) : position_(set.data()), end_(set.data() + set.size()) {}

    // Reads the next pair: line feeds skipped, x, one separator, y, one separator. At the end
    // of the set a missing number reads as 0.
    void readPair(double& x, double& y);

private:
    // The run of ".0123456789-+E" at the position, converted as by atof; an empty run is 0.
    double readNumber();
    void skipSeparator();

    const char* position_;
    const char* end_;
};
