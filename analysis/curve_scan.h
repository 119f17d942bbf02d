// The roots and turns of one function over a range, found from its samples and refined.
#pragma once

#include <array>
#include <vector>

#include "analysis/analysis_range.h"
#include "analysis/curve_function.h"

struct CurveSamples {
    std::array<double, scanPoints> x{};
    std::array<double, scanPoints> y{};  // not-a-number where the function is undefined
    // The size of the terms behind y: |y| for a curve, |a| + |b| for a difference a - b. Two
    // values closer than rounding of this size are treated as equal.
    std::array<double, scanPoints> size{};
};

struct PointXY {
    double x = 0;
    double y = 0;
};

struct XRange {
    double from = 0;
    double to = 0;
};

struct CurveFeatures {
    std::vector<PointXY> roots;  // y is f(x): 0, or what rounding leaves of it
    std::vector<PointXY> minima;
    std::vector<PointXY> maxima;
    // Where the function's interval form could neither rule a root (or, for a curve, a turn)
    // out nor find it, in increasing x: one may hide there.
    std::vector<XRange> undecided;
    bool boundsChecked = false;  // the roots were searched with the interval form too
};

struct ScanBounds;

// Evaluates f at the scan's samples of the range.
void sampleFunction(const AnalysedFunction& f, const AnalysisRange& range, CurveSamples& samples);

// The samples of the difference of two curves sampled over the same range.
void subtractSamples(const CurveSamples& first, const CurveSamples& second, CurveSamples& difference);

// What a scan reports besides the roots.
enum class ScanExtrema {
    Report,         // every local minimum and maximum inside the range
    OnlyNearZero,   // none; turns are refined only where they may reach zero (a difference)
};

// The roots of f over the range in increasing x, and (with Report) its local minima and
// maxima inside it, each in increasing x. A root is an isolated sample where f is exactly 0,
// a sign change between two samples refined by refineRoot (poles and jumps are dropped),
// the pair of roots on both sides of a turn that crosses zero between two samples, or a turn
// whose value is zero within rounding (a touching root). A run of three or more equal samples
// is a constant stretch: no turn; a run of zero samples is no root.
// With bounds (the function's interval form over the scan's blocks), a second pass searches
// what the samples cannot show (searchWithBounds).
void scanFunction(const AnalysedFunction& f, const AnalysisRange& range, const CurveSamples& samples,
                  ScanExtrema extrema, CurveFeatures& features, const ScanBounds* bounds = nullptr);
