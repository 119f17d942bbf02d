// The layout of one drawing, the scale of one axis, and the mapping between values and
// device coordinates.
#pragma once

#include <algorithm>
#include <cmath>

struct PlotLayout {
    int width = 0;   // drawing area, device units
    int height = 0;
    int margin = 0;
    int plotWidth = 0;   // width - 2 * margin
    int plotHeight = 0;  // height - 2 * margin
    int labelHeight = 0;     // hL: tmHeight of labelFont
    int labelCharWidth = 0;  // wL: tmAveCharWidth of labelFont
    int titleHeight = 0;     // hT
    int titleCharWidth = 0;  // wT
};

struct AxisScale {
    double minimum = 0;
    double maximum = 0;
    bool logarithmic = false;
    double decadeSpan = 0;  // decades that the axis length stands for; set when a log axis is drawn
};

constexpr int invalidDeviceInt = -2147483647 - 1;

// A 64-bit device coordinate brought into int range (for texts placed by their length).
inline int clampToInt(long long value) {
    return value < -2147483647LL - 1 ? -2147483647 - 1 : value > 2147483647LL ? 2147483647 : static_cast<int>(value);
}

// Truncation toward zero; not-a-number and values outside the 32-bit range give -2147483648.
int toDeviceInt(double value);

// margin = (15 hL) div 10 + wL (L + 2), at least 4 hL, where L is the length of the longest of
// the ySteps linear label texts from yMin in steps of (yMax - yMin) / ySteps. At most
// labelLimit texts are formatted (the caller bounds absurd step counts by the area's height).
int computeMargin(int labelHeight, int labelCharWidth, double yMin, double yMax, int ySteps, int labelLimit);

// Fills margin, plotWidth and plotHeight from width, height and the label font's metrics.
void layOut(PlotLayout& layout, double yMin, double yMax, int ySteps);

// Whether values can be mapped onto the axis: a linear axis with a finite, non-empty range, or
// a logarithmic one whose decade span is positive and finite.
bool scaleIsUsable(const AxisScale& scale);

// Whether curves can be drawn at all: the frame has an inside and both axes are usable.
bool curvesCanBeMapped(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale);

// Device column -> x, used to sample functions. Requires curvesCanBeMapped.
double columnToX(const PlotLayout& layout, const AxisScale& xScale, int column);

// x -> device column, not clamped.
int mapX(const PlotLayout& layout, const AxisScale& xScale, double x);

// y -> device row; values above the range (and not-a-number) give the top edge, values below
// it the bottom edge.
int mapY(const PlotLayout& layout, const AxisScale& yScale, double y);

// mapY in sixteenths of a device unit (FINE_UNITS_PER_PIXEL), rounded to the nearest, clamped
// the same way, for curves drawn between the pixels.
int mapYFine(const PlotLayout& layout, const AxisScale& yScale, double y);

// The same mapping without rounding or clamping, in both directions, for reading values off a
// drawing. A position is a device coordinate that may lie between pixels; on a logarithmic
// axis the value is the real one, not its logarithm. Each requires scaleIsUsable for its axis
// and a frame with an inside.
double xAtColumn(const PlotLayout& layout, const AxisScale& xScale, double column);
double yAtRow(const PlotLayout& layout, const AxisScale& yScale, double row);
double columnOfX(const PlotLayout& layout, const AxisScale& xScale, double x);
double rowOfY(const PlotLayout& layout, const AxisScale& yScale, double y);

// Every row a curve, a clipped line or a shade is drawn at comes from here: the row of a value
// given as its distance above the axis' minimum in axis units (the value less the minimum, or
// its decades above the minimum). It saturates: any value, infinite or near the largest
// doubles included, gives a row within deviceCoordinateLimit of the origin, far outside every
// frame yet safe to convert to an int, also in sixteenths of a pixel. rowOfY is built on it.
inline constexpr double deviceCoordinateLimit = 1 << 26;
// Defined below, inline with its two helpers: Exact Curves asks for rows many times a column.
inline double rowOfAxisUnits(const PlotLayout& layout, const AxisScale& yScale, double unitsAboveBottom);
// A coordinate brought within +-deviceCoordinateLimit (not-a-number stays).
inline double saturatedCoordinate(double coordinate) {
    if (std::isnan(coordinate)) return coordinate;
    return std::clamp(coordinate, -deviceCoordinateLimit, deviceCoordinateLimit);
}
// distance * units / span, or distance / span * units where the product would overflow.
inline double scaledOffset(double distance, double span, int units) {
    // The product first, as it always was, so the usual drawings keep their bits; when it
    // overflows (a value near the largest doubles) the division comes first.
    double offset = distance * units / span;
    if (!std::isfinite(offset) && std::isfinite(distance)) offset = distance / span * units;
    return offset;
}
inline double rowOfAxisUnits(const PlotLayout& layout, const AxisScale& yScale, double unitsAboveBottom) {
    const double bottom = layout.height - layout.margin;
    const double span = yScale.logarithmic ? yScale.decadeSpan : yScale.maximum - yScale.minimum;
    return saturatedCoordinate(bottom - scaledOffset(unitsAboveBottom, span, layout.plotHeight));
}

// Axis units: the value on a linear axis, its decimal logarithm on a logarithmic one. Along an
// axis the mapping is a straight line in these units, which is where zoom and pan work.
double toAxisUnits(const AxisScale& scale, double value);
double fromAxisUnits(const AxisScale& scale, double units);
// The axis units at the frame's two ends (left and right, or bottom and top), and how many
// units one device unit stands for.
double axisUnitsAtStart(const AxisScale& scale);
double axisUnitsAtEnd(const AxisScale& scale);
double axisUnitsPerDeviceUnit(const PlotLayout& layout, const AxisScale& scale, bool vertical);

// Whether a device position lies inside the frame or on its edges.
bool insideFrame(const PlotLayout& layout, int x, int y);
