// Implicit curves (F(x, y) = 0) and regions (L < R, >, <=, >=) by the interval method: the
// frame is cut into boxes of pixels; a box over which the interval of F excludes 0 holds no
// point of the curve and is left out whole; the others are halved down to single pixels, and
// each pixel is decided by the interval over it and by the signs and zeros of F at points
// inside it. Every pixel is proved empty, proved on the curve (a zero or a change of sign
// inside it) or, when neither can be shown, drawn as undecided and counted: a pixel the curve
// passes through is never left out, zero sets that never change sign included ((x-y)^2).
// A region's pixel is shaded when the relation is proved over the whole pixel or holds at its
// centre; its boundary is the curve L - R = 0.
#pragma once

#include <vector>

#include "expr/evaluator.h"
#include "platform/win32.h"
#include "plot/curve_forms.h"
#include "plot/plot_layout.h"

struct ImplicitCurve {
    const CurveForm* form = nullptr;  // Implicit or Region, without a problem
    int angleUnit = 0;
    double k = 0;
    FixedParameters fixed;
};

enum class PixelVerdict : unsigned char { Empty, OnCurve, Undecided };

// The pixels inside the frame's lines, row by row from the top left one.
struct ImplicitPixels {
    int left = 0, top = 0;  // the device position of the first pixel
    int columns = 0, rows = 0;
    std::vector<PixelVerdict> curve;  // the curve F = 0 (a region's boundary)
    std::vector<bool> shaded;         // a region's inside
    PixelVerdict at(int column, int row) const {
        return curve[static_cast<std::size_t>(row - top) * columns + (column - left)];
    }
};

struct ImplicitTraceCounts {
    long long rangeEvaluations = 0;
    long long pointEvaluations = 0;
    long long pixelsOnCurve = 0;    // proved by a zero or a change of sign
    long long pixelsUndecided = 0;  // drawn because they could not be proved empty
};

// Decides every pixel of the frame. Silent: errorReported is left as it was. Requires
// curvesCanBeMapped. False when a checkpoint of the drawing watch asked to stop.
bool traceImplicitCurve(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                        const ImplicitCurve& curve, ImplicitPixels& pixels, ImplicitTraceCounts* counts = nullptr);

// Traces and draws the curve's pixels with the selected pen, every other few pixels left out
// (dashed) for a strict relation. False when the drawing watch asked to stop (nothing of the
// curve is then drawn).
bool drawImplicitCurve(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                       const ImplicitCurve& curve, bool fine, ImplicitTraceCounts* counts = nullptr);

// Traces a region and shades its inside in `colour` lightened 3/4 toward white, as the area
// under a curve is; it goes before the axes, so that grid and zero lines lie over it. False
// when the drawing watch asked to stop.
bool shadeRegion(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                 const ImplicitCurve& curve, COLORREF colour);
