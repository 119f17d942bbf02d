#include "plot/implicit_curves.h"

#include <algorithm>
#include <cmath>

#include "expr/interval_steps.h"
#include "plot/curve_analysis_drawing.h"
#include "plot/drawing_watch.h"
#include "plot/quiet_evaluation.h"

namespace {

// The points of a pixel whose signs are compared: its corners, the middles of its sides and
// its centre, as offsets from the centre in pixels.
constexpr double pointOffsets[3] = {-0.5, 0.0, 0.5};
// A pixel whose interval does not exclude 0 is cut into 2 x 2 and then 4 x 4 parts before it is
// called undecided.
constexpr int finestPartsPerSide = 4;
// The length of a dash and of a gap of a strict relation's boundary, in pixels.
constexpr int dashPixels = 6;

bool excludesZero(const IntervalResult& f) {
    return f.undefinedEverywhere || (f.hasValues && (f.lo > 0 || f.hi < 0));
}

// Whether the relation holds at every point of the range (none undefined).
bool provedOver(Relation relation, const IntervalResult& f) {
    if (f.mayBeUndefined || !f.hasValues) return false;
    switch (relation) {
        case Relation::Less: return f.hi < 0;
        case Relation::Greater: return f.lo > 0;
        case Relation::LessOrEqual: return f.hi <= 0;
        case Relation::GreaterOrEqual: return f.lo >= 0;
    }
    return false;
}

class ImplicitTracer {
public:
    ImplicitTracer(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                   const ImplicitCurve& curve, ImplicitPixels& pixels, ImplicitTraceCounts& counts)
        : layout_(layout), xScale_(xScale), yScale_(yScale), curve_(curve), pixels_(pixels), counts_(counts),
          region_(curve.form->kind == CurveKind::Region) {
        inputs_.degrees = curve.angleUnit;
        inputs_.k = pointRange(curve.k);
        inputs_.k2 = pointRange(curve.fixed.k2);
        inputs_.k3 = pointRange(curve.fixed.k3);
        inputs_.k4 = pointRange(curve.fixed.k4);
    }

    // The box of pixels [c0, c1) x [r0, r1), as offsets from the first pixel.
    bool box(int c0, int c1, int r0, int r1) {
        const IntervalResult f = over(c0 - 0.5, c1 - 0.5, r0 - 0.5, r1 - 0.5);
        if (excludesZero(f)) {
            if (region_ && provedOver(curve_.form->relation, f)) shade(c0, c1, r0, r1);
            else if (region_ && f.mayBeUndefined && !f.undefinedEverywhere) shadeByCentres(c0, c1, r0, r1);
            return true;
        }
        if (c1 - c0 == 1 && r1 - r0 == 1) {
            pixel(c0, r0, f);
            return true;
        }
        // Halve the longer side (both when they are alike), so boxes stay near square.
        const int width = c1 - c0, height = r1 - r0;
        const int cm = width >= height / 2 && width > 1 ? c0 + width / 2 : c1;
        const int rm = height >= width / 2 && height > 1 ? r0 + height / 2 : r1;
        if (cm < c1 && rm < r1) {
            return box(c0, cm, r0, rm) && box(cm, c1, r0, rm) && box(c0, cm, rm, r1) && box(cm, c1, rm, r1) &&
                   checkpoint();
        }
        if (cm < c1) return box(c0, cm, r0, r1) && box(cm, c1, r0, r1);
        return box(c0, c1, r0, rm) && box(c0, c1, rm, r1);
    }

private:
    const PlotLayout& layout_;
    const AxisScale& xScale_;
    const AxisScale& yScale_;
    const ImplicitCurve& curve_;
    ImplicitPixels& pixels_;
    ImplicitTraceCounts& counts_;
    bool region_;
    IntervalInputs inputs_;
    EvalContext context_;
    int boxesSinceCheckpoint_ = 0;

    bool checkpoint() {
        if (++boxesSinceCheckpoint_ < samplesPerCheckpoint) return true;
        boxesSinceCheckpoint_ = 0;
        return !drawingStopRequested();
    }

    // x and y at a position given in pixels from the first pixel's centre.
    double xAt(double c) const { return xAtColumn(layout_, xScale_, pixels_.left + c); }
    double yAt(double r) const { return yAtRow(layout_, yScale_, pixels_.top + r); }

    IntervalResult over(double c0, double c1, double r0, double r1) {
        ++counts_.rangeEvaluations;
        inputs_.x = {xAt(c0), xAt(c1)};
        inputs_.y = {yAt(r1), yAt(r0)};  // rows grow downward
        return runIntervalSteps(curve_.form->firstSteps, inputs_);
    }

    // F at a point, NaN where it has none.
    double valueAt(double c, double r) {
        ++counts_.pointEvaluations;
        errorReported = 0;
        const FixedParameters& f = curve_.fixed;
        const double v = runCompiledExpression(curve_.form->firstSteps, context_, curve_.form->first.c_str(),
                                               curve_.angleUnit, xAt(c), curve_.k, f.k2, f.k3, f.k4, yAt(r));
        if (errorReported || v == errorMarker) return std::nan("");
        return v;
    }

    std::size_t indexOf(int c, int r) const { return static_cast<std::size_t>(r) * pixels_.columns + c; }

    void shade(int c0, int c1, int r0, int r1) {
        for (int r = r0; r < r1; ++r) {
            for (int c = c0; c < c1; ++c) pixels_.shaded[indexOf(c, r)] = true;
        }
    }
    void shadeByCentres(int c0, int c1, int r0, int r1) {
        for (int r = r0; r < r1; ++r) {
            for (int c = c0; c < c1; ++c) {
                const double v = valueAt(c, r);
                if (!std::isnan(v) && relationHolds(curve_.form->relation, v)) pixels_.shaded[indexOf(c, r)] = true;
            }
        }
    }

    // The pixel's verdict: a zero or a change of sign among its points proves the curve there;
    // else its parts' intervals may prove it empty; else it is undecided.
    void pixel(int c, int r, const IntervalResult& f) {
        if (region_) {
            if (provedOver(curve_.form->relation, f)) {
                pixels_.shaded[indexOf(c, r)] = true;
            } else {
                const double centre = valueAt(c, r);
                if (!std::isnan(centre) && relationHolds(curve_.form->relation, centre)) pixels_.shaded[indexOf(c, r)] = true;
            }
        }
        bool positive = false, negative = false, zero = false;
        for (double dr : pointOffsets) {
            for (double dc : pointOffsets) {
                const double v = valueAt(c + dc, r + dr);
                if (std::isnan(v)) continue;
                positive |= v > 0;
                negative |= v < 0;
                zero |= v == 0;
            }
        }
        PixelVerdict& verdict = pixels_.curve[indexOf(c, r)];
        if (zero || (positive && negative && !f.mayBeDiscontinuous)) {
            verdict = PixelVerdict::OnCurve;
            ++counts_.pixelsOnCurve;
            return;
        }
        for (int parts = 2; parts <= finestPartsPerSide; parts *= 2) {
            bool allEmpty = true;
            const double size = 1.0 / parts;
            for (int i = 0; i < parts && allEmpty; ++i) {
                for (int j = 0; j < parts && allEmpty; ++j) {
                    const double pc = c - 0.5 + i * size, pr = r - 0.5 + j * size;
                    allEmpty = excludesZero(over(pc, pc + size, pr, pr + size));
                }
            }
            if (allEmpty) return;
        }
        verdict = PixelVerdict::Undecided;
        ++counts_.pixelsUndecided;
    }
};

// Horizontal runs of the pixels that pass `lit`, each as one line of the selected pen.
template <typename Lit>
void drawRuns(HDC hdc, const ImplicitPixels& pixels, bool fine, Lit lit) {
    for (int r = 0; r < pixels.rows; ++r) {
        int c = 0;
        while (c < pixels.columns) {
            if (!lit(c, r)) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < pixels.columns && lit(c, r)) ++c;
            const int row = pixels.top + r;
            if (fine) {
                constexpr int unit = FINE_UNITS_PER_PIXEL;
                POINT line[2] = {{(pixels.left + start) * unit - unit / 2, row * unit},
                                 {(pixels.left + c - 1) * unit + unit / 2, row * unit}};
                PolylineFine(hdc, line, 2);
            } else {
                POINT line[2] = {{pixels.left + start, row}, {pixels.left + c, row}};
                Polyline(hdc, line, 2);
            }
        }
    }
}

}  // namespace

bool traceImplicitCurve(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                        const ImplicitCurve& curve, ImplicitPixels& pixels, ImplicitTraceCounts* counts) {
    // The pixels inside the frame's lines.
    pixels = ImplicitPixels{};
    pixels.left = layout.margin + 1;
    pixels.top = layout.margin + 1;
    pixels.columns = std::max(0, layout.plotWidth - 1);
    pixels.rows = std::max(0, layout.plotHeight - 1);
    const std::size_t count = static_cast<std::size_t>(pixels.columns) * pixels.rows;
    pixels.curve.assign(count, PixelVerdict::Empty);
    pixels.shaded.assign(curve.form->kind == CurveKind::Region ? count : 0, false);
    if (count == 0) return true;
    ImplicitTraceCounts ignored;
    QuietEvaluation quiet;
    ImplicitTracer tracer(layout, xScale, yScale, curve, pixels, counts != nullptr ? *counts : ignored);
    return tracer.box(0, pixels.columns, 0, pixels.rows);
}

bool shadeRegion(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                 const ImplicitCurve& curve, COLORREF colour) {
    ImplicitPixels pixels;
    if (!traceImplicitCurve(layout, xScale, yScale, curve, pixels)) return false;
    if (pixels.shaded.empty()) return true;
    HPEN shadePen = CreatePen(PS_SOLID, 1, shadeColour(colour));
    HGDIOBJ previous = SelectObject(hdc, shadePen);
    drawRuns(hdc, pixels, false, [&](int c, int r) { return pixels.shaded[static_cast<std::size_t>(r) * pixels.columns + c]; });
    SelectObject(hdc, previous);
    DeleteObject(shadePen);
    return true;
}

bool drawImplicitCurve(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                       const ImplicitCurve& curve, bool fine, ImplicitTraceCounts* counts) {
    ImplicitPixels pixels;
    if (!traceImplicitCurve(layout, xScale, yScale, curve, pixels, counts)) return false;
    const bool dashed = curve.form->kind == CurveKind::Region && relationIsStrict(curve.form->relation);
    drawRuns(hdc, pixels, fine, [&](int c, int r) {
        if (pixels.curve[static_cast<std::size_t>(r) * pixels.columns + c] == PixelVerdict::Empty) return false;
        // A checkerboard of squares: along a line of any direction it alternates dash and gap.
        return !dashed || ((c / dashPixels + r / dashPixels) % 2 == 0);
    });
    return true;
}
