/*
 * Draws the ticks or grid lines and the number labels of one plot axis, linear or logarithmic,
 * onto a device context. drawAxes settles the mark style, has a logarithmic axis checked before
 * anything is drawn, and hands over to the linear or the logarithmic routine. Both walk the labels
 * from the minimum up, turn each into a pixel position and share drawTicks and drawText. The
 * logarithmic routine also stores the decade span in the caller's AxisScale; logarithmicDecadeSpan
 * computes the same number without drawing.
 */
#include "plot/axes.h"

#include <cmath>

#include "plot/number_format.h"

namespace {

// How the marks of one label are drawn: ticks of this length from both sides, or, for a light
// grid, one line across the inside that leaves the frame's own pixels alone.
struct Marks {
    int length;
    // When set, length is not used.
    bool innerLine;
};

// Both ticks of one label: inward from the two opposite sides of the frame.
void drawTicks(HDC hdc, const PlotLayout& layout, Axis axis, int position, Marks marks) {
    int m = layout.margin;
    int length = marks.length;
    if (marks.innerLine) {
        // One on a side of the frame would cover the frame's own colour.
        int far = axis == Axis::X ? layout.width - m : layout.height - m;
        if (position <= m || position >= far) return;
        if (axis == Axis::X) {
            // LineTo leaves out its end point, so the line covers the rows from height - m - 1 up
            // to m + 1 and both frame rows stay untouched.
            MoveToEx(hdc, position, layout.height - m - 1, nullptr);
            LineTo(hdc, position, m);
        } else {
            MoveToEx(hdc, m + 1, position, nullptr);
            LineTo(hdc, layout.width - m, position);
        }
        return;
    }
    if (axis == Axis::X) {
        int bottom = layout.height - m;
        MoveToEx(hdc, position, bottom, nullptr);
        LineTo(hdc, position, bottom - length);
        MoveToEx(hdc, position, m, nullptr);
        LineTo(hdc, position, m + length);
    } else {
        int right = layout.width - m;
        MoveToEx(hdc, m, position, nullptr);
        LineTo(hdc, m + length, position);
        MoveToEx(hdc, right, position, nullptr);
        LineTo(hdc, right - length, position);
    }
}

// Callers compute positions in 64 bits, so a wide label cannot overflow int on the way; the clamp
// comes only here, at the end.
void drawText(HDC hdc, long long x, long long y, const char* text, int length) {
    TextOutA(hdc, clampToInt(x), clampToInt(y), text, length);
}

// steps is the number of intervals, so steps + 1 labels appear. It must be at least 1, since the
// positions divide by it.
void drawLinearAxis(HDC hdc, const PlotLayout& layout, const AxisScale& scale, Axis axis, int steps, Marks tick) {
    int m = layout.margin;
    long long hL = layout.labelHeight;
    long long wL = layout.labelCharWidth;
    char text[numberTextSize];
    const long double spacing = linearLabelSpacing(scale.minimum, scale.maximum, steps);
    for (int j = 0; j <= steps; ++j) {
        double value = linearLabelValue(scale.minimum, scale.maximum, j, steps);
        int length = formatLabel(value, spacing, text, sizeof text);
        if (axis == Axis::X) {
            // With plotWidth 403 and steps 10, the last tick lies at m + 403 while its label is
            // centred on m + 400.
            int px = toDeviceInt((static_cast<double>(layout.plotWidth) / steps) * j + m);
            drawTicks(hdc, layout, axis, px, tick);
            // The label steps by the integer quotient, the tick by the exact one.
            long long x = m + static_cast<long long>(layout.plotWidth / steps) * j - (length * wL) / 2;
            drawText(hdc, x, layout.height - m + hL / 2, text, length);
        } else {
            // Device y grows downward, so the minimum sits at the bottom and later labels subtract
            // from there.
            int py = toDeviceInt((m + layout.plotHeight) - (static_cast<double>(layout.plotHeight) / steps) * j);
            drawTicks(hdc, layout, axis, py, tick);
            long long y = (layout.height - m) - hL / 2 - static_cast<long long>(layout.plotHeight / steps) * j;
            drawText(hdc, m - length * wL - 5, y, text, length);
        }
    }
}

bool checkLogarithmicAxis(const AxisScale& scale, Axis axis, int labelsPerDecade) {
    // Written as a negated test so that NaN limits are refused as well.
    if (!(scale.minimum > 0 && scale.maximum > 0)) {
        MessageBoxA(nullptr,
                    axis == Axis::X ? "No negative or zero values allowed for  x log-scale."
                                    : "No negative or zero values allowed for  y log-scale.",
                    "Log-scale error", MB_OK);
        return false;
    }
    if (labelMultipliers(labelsPerDecade).empty()) {
        MessageBoxA(nullptr, "Labels/Decade must be 1 to 5, or 9", "Log-scale error", MB_OK);
        return false;
    }
    return true;
}

double decadeSpanOf(const AxisScale& scale, int n) {
    double b = scale.minimum;
    // The span ends at the last label, not at scale.maximum: a last label of 100 times the minimum
    // gives 2.
    return std::log10(logLabelValue(b, n, logLabelCount(b, scale.maximum, n) - 1) / b);
}

void drawLogarithmicAxis(HDC hdc, const PlotLayout& layout, AxisScale& scale, Axis axis, int n, Marks tick) {
    double b = scale.minimum;
    int count = logLabelCount(b, scale.maximum, n);
    scale.decadeSpan = decadeSpanOf(scale, n);
    bool spanUsable = scale.decadeSpan > 0;  // false when only the first label is shown

    int m = layout.margin;
    long long hL = layout.labelHeight;
    long long wL = layout.labelCharWidth;
    std::span<const double> multipliers = labelMultipliers(n);
    double decadeBase = b;
    char text[numberTextSize];
    for (int j = 0; j < count; ++j) {
        int index = j % n;
        // The base moves up a decade after every n labels: with b = 2 and n = 3 it is 2 for j = 0
        // to 2 and 20 for j = 3 to 5. The j > 0 test keeps the first label at b.
        if (j > 0 && index == 0) decadeBase *= 10;
        double value = index == 0 ? decadeBase : decadeBase * multipliers[static_cast<size_t>(index)];
        int length = formatGeneral(value, text, sizeof text);
        if (axis == Axis::X) {
            // With b = 1, a span of 2 and plotWidth 400, the value 10 lands at m + 200. Without a
            // usable span the division is skipped and the lone label goes to the start of the
            // axis.
            int px = spanUsable ? toDeviceInt(std::log10(value / b) * layout.plotWidth / scale.decadeSpan + m) : m;
            drawTicks(hdc, layout, axis, px, tick);
            drawText(hdc, px - (length * wL) / 2, layout.height - m + hL / 2, text, length);
        } else {
            int py = spanUsable
                         ? toDeviceInt((m + layout.plotHeight) - std::log10(value / b) * layout.plotHeight / scale.decadeSpan)
                         : m + layout.plotHeight;
            drawTicks(hdc, layout, axis, py, tick);
            drawText(hdc, m - length * wL - 5, py - hL / 2, text, length);
        }
    }
}

}  // namespace

// Applies the same conditions as checkLogarithmicAxis but shows no message box; a refused scale
// gives 0.
double logarithmicDecadeSpan(const AxisScale& scale, int labelsPerDecade) {
    if (!(scale.minimum > 0 && scale.maximum > 0) || labelMultipliers(labelsPerDecade).empty()) return 0;
    return decadeSpanOf(scale, labelsPerDecade);
}

// steps counts intervals on a linear axis and labels per decade on a logarithmic one. False means
// a logarithmic axis was refused: the message box has been shown and nothing drawn.
bool drawAxes(HDC hdc, const PlotLayout& layout, AxisScale& scale, Axis axis, int steps, bool gridLines, bool lightGrid) {
    bool light = gridLines && lightGrid;
    Marks tick{tickLength(layout, axis, gridLines), light};
    // Comes before the pen is created, so this early return has nothing to release.
    if (scale.logarithmic && !checkLogarithmicAxis(scale, axis, steps)) return false;
    HPEN greyPen = light ? CreatePen(PS_SOLID, 1, lightGridColour) : nullptr;
    HGDIOBJ previous = light ? SelectObject(hdc, greyPen) : nullptr;
    if (!scale.logarithmic) drawLinearAxis(hdc, layout, scale, axis, steps, tick);
    else drawLogarithmicAxis(hdc, layout, scale, axis, steps, tick);
    if (light) {
        // The old pen goes back first, because GDI does not delete a pen that is still selected
        // into a device context.
        SelectObject(hdc, previous);
        DeleteObject(greyPen);
    }
    return true;
}
