#include "plot/data_reader.h"

#include <cstring>

#include "document/number_fields.h"

namespace {
bool isNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E';
}
}  // namespace

int countDataPairs(std::string_view set) {
    long long separators = 0;
    for (size_t i = 0; i < set.size(); ++i) {
        if (set[i] == ',') ++separators;
        else if (set[i] == '\n' && (i == 0 || set[i - 1] != ',')) ++separators;
    }
    long long pairs = (separators + 1) / 2;
    return pairs > 2147483647 ? 2147483647 : static_cast<int>(pairs);
}

double DataReader::readNumber() {
    const char* start = position_;
    while (position_ < end_ && isNumberCharacter(*position_)) ++position_;
    size_t length = static_cast<size_t>(position_ - start);
    if (length > maximumDataNumberLength) length = maximumDataNumberLength;
    char text[maximumDataNumberLength + 1];
    std::memcpy(text, start, length);
    text[length] = '\0';
    return readDecimal(text);
}

void DataReader::skipSeparator() {
    if (position_ < end_) ++position_;
}

void DataReader::readPair(double& x, double& y) {
    while (position_ < end_ && *position_ == '\n') ++position_;
    x = readNumber();
    skipSeparator();
    y = readNumber();
    skipSeparator();
}
