// The values qvtplot's options take, read strictly: the whole text must be of the form, or the
// option is refused. Numbers use the decimal point whatever the locale.
#pragma once

#include <string>

#include "tools/qvtplot/command_line.h"

// A decimal number and nothing else.
bool readNumberValue(const std::string& text, double& value);

// "X1:X2", two decimal numbers. The colon is the last one, so that neither number needs one of
// its own.
bool readRangeValue(const std::string& text, double& from, double& to);

// "WIDTHxHEIGHT": two whole numbers of digits only, each from renderMinimumSize to
// renderMaximumSize.
bool readSizeValue(const std::string& text, int& width, int& height);

// A whole number from 1 to a million, of digits only.
bool readCurveNumberValue(const std::string& text, int& value);

// One digit from low to high.
bool readDigitValue(const std::string& text, int low, int high, int& value);

// "png", "svg" or "pdf".
bool readFormatValue(const std::string& text, RenderOutput& format);
