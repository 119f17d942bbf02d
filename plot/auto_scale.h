// The Y auto scale of function mode, and rounding to one significant digit.
#pragma once

#include <vector>

#include "plot/curve_forms.h"
#include "plot/split_items.h"
#include "plot/sweep.h"

// v rounded toward +infinity (up) or -infinity (down) to one significant digit:
// up(37.3) = 40, down(37.3) = 30, up(-37.3) = -30, up(0.0372) = 0.04, up(95) = 100.
double roundUpOneDigit(double v);
double roundDownOneDigit(double v);

// Samples every item at 21 points across the X range for every sweep step and gives the Y range
// that covers them: the first sample unrounded, every widening rounded outward to one digit.
// Samples that are not a number take no part; an empty X range gives one sample per curve.
// Passes a checkpoint of the open drawing watch after each curve; false when it asked to stop
// (the range is then the one found so far).
// With `forms`, a param or polar item is sampled at autoScaleParameterSamples values of t over
// its range instead (its y, whatever its x), and implicit curves and regions take no part.
constexpr int autoScaleSamplesPerCurve = 21;
constexpr int autoScaleParameterSamples = 201;
bool autoScaleY(const ItemList& items, int angleUnit, const Sweep& sweep, const FixedParameters& fixed,
                double xMin, double xMax, double& yMin, double& yMax, const std::vector<CurveForm>* forms = nullptr);
