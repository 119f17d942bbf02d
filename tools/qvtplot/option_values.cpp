#include "tools/qvtplot/option_values.h"

#include "document/number_fields.h"
#include "expr/decimal_reading.h"

namespace {

// Digits only, at most maxDigits of them.
bool readWholeNumber(const std::string& text, std::size_t maxDigits, int& value) {
    if (text.empty() || text.size() > maxDigits) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

bool readNumberValue(const std::string& text, double& value) {
    if (text.empty() || decimalPrefixLength(text.c_str()) != text.size()) return false;
    value = readDecimal(text.c_str());
    return true;
}

bool readRangeValue(const std::string& text, double& from, double& to) {
    const std::size_t colon = text.rfind(':');
    return colon != std::string::npos && readNumberValue(text.substr(0, colon), from) &&
           readNumberValue(text.substr(colon + 1), to);
}

bool readSizeValue(const std::string& text, int& width, int& height) {
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos) return false;
    auto inRange = [](int value) { return value >= renderMinimumSize && value <= renderMaximumSize; };
    return readWholeNumber(text.substr(0, cross), 5, width) && inRange(width) &&
           readWholeNumber(text.substr(cross + 1), 5, height) && inRange(height);
}

bool readCurveNumberValue(const std::string& text, int& value) {
    return readWholeNumber(text, 7, value) && value >= 1 && value <= 1000000;
}

bool readDigitValue(const std::string& text, int low, int high, int& value) {
    return readWholeNumber(text, 1, value) && value >= low && value <= high;
}

bool readFormatValue(const std::string& text, RenderOutput& format) {
    if (text == "png") format = RenderOutput::Png;
    else if (text == "svg") format = RenderOutput::Svg;
    else if (text == "pdf") format = RenderOutput::Pdf;
    else return false;
    return true;
}
