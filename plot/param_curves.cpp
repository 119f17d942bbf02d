#include "plot/param_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/drawing_watch.h"
#include "plot/polar_curves.h"
#include "plot/quiet_evaluation.h"

namespace {

// Evenly spaced first points; then each step is halved where needed.
constexpr int firstSteps = 256;
// The smallest step, as a share of the range.
constexpr double finestStepShare = 1e-9;
// A curve takes at most this many evaluations; past them its steps are no longer halved.
constexpr long long evaluationLimit = 400000;
// How often the drawing watch is asked whether to stop, in evaluations.
constexpr long long stopCheckInterval = 1024;

struct Sample {
    double t = 0;
    bool defined = false;
    PathPoint point;
};

class Tracer {
public:
    Tracer(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale, const ParameterCurve& curve,
           double finestStep, std::vector<PathPoint>& path, std::vector<double>* parameters, ParamTraceCounts& counts)
        : layout_(layout), xScale_(xScale), yScale_(yScale), curve_(curve), finestStep_(finestStep), path_(path),
          parameters_(parameters), counts_(counts) {}

    // Whether the drawing watch asked to stop; the path then ends where it was.
    bool stopped() const { return stopped_; }

    Sample sample(double t) {
        Sample s;
        s.t = t;
        double x = 0, y = 0;
        if (++counts_.evaluations % stopCheckInterval == 0 && drawingStopRequested()) stopped_ = true;
        errorReported = 0;
        if (!parameterCurvePoint(curve_, context_, t, x, y)) return s;
        if ((xScale_.logarithmic && !(x > 0)) || (yScale_.logarithmic && !(y > 0))) return s;
        s.point.column = saturatedCoordinate(columnOfX(layout_, xScale_, x));
        s.point.row = rowOfY(layout_, yScale_, y);
        s.defined = std::isfinite(s.point.column) && std::isfinite(s.point.row);
        return s;
    }

    void start(const Sample& s) {
        if (s.defined) emit(s);
    }

    // The path from a (already emitted, or a break) to b, b included.
    void refine(const Sample& a, const Sample& b) {
        if (stopped_ || (!a.defined && !b.defined)) return;
        const bool finest = std::fabs(b.t - a.t) <= finestStep_ || counts_.evaluations >= evaluationLimit;
        if (a.defined && b.defined) {
            const double dc = b.point.column - a.point.column, dr = b.point.row - a.point.row;
            if (dc * dc + dr * dr <= 1 || bothBeyondOneEdge(a.point, b.point)) {
                emit(b);
                return;
            }
            if (finest) {
                // Still apart at the finest step: a jump or a pole, not a line.
                if (counts_.evaluations < evaluationLimit) breakPath();
                emit(b);
                return;
            }
        } else if (finest) {
            // The edge of an undefined stretch, found as closely as the step allows.
            if (b.defined) {
                breakPath();
                emit(b);
            } else {
                breakPath();
            }
            return;
        }
        const Sample middle = sample(a.t + (b.t - a.t) / 2);
        refine(a, middle);
        refine(middle, b);
    }

private:
    const PlotLayout& layout_;
    const AxisScale& xScale_;
    const AxisScale& yScale_;
    const ParameterCurve& curve_;
    double finestStep_;
    std::vector<PathPoint>& path_;
    std::vector<double>* parameters_;
    ParamTraceCounts& counts_;
    EvalContext context_;
    bool stopped_ = false;

    void emit(const Sample& s) {
        path_.push_back(s.point);
        if (parameters_ != nullptr) parameters_->push_back(s.t);
    }
    void breakPath() {
        if (!path_.empty() && isBreak(path_.back())) return;
        ++counts_.breaks;
        path_.push_back(pathBreak());
        if (parameters_ != nullptr) parameters_->push_back(std::numeric_limits<double>::quiet_NaN());
    }
    // Both points lie past the same edge of the frame: the stretch between them cannot be seen
    // (the first steps are fine enough that the curve does not come in and go out between them).
    bool bothBeyondOneEdge(const PathPoint& a, const PathPoint& b) const {
        const double left = layout_.margin - 1, right = layout_.width - layout_.margin + 1;
        const double top = layout_.margin - 1, bottom = layout_.height - layout_.margin + 1;
        return (a.column < left && b.column < left) || (a.column > right && b.column > right) ||
               (a.row < top && b.row < top) || (a.row > bottom && b.row > bottom);
    }
};

}  // namespace

bool parameterCurvePoint(const ParameterCurve& curve, EvalContext& context, double t, double& x, double& y) {
    const CurveForm& form = *curve.form;
    const FixedParameters& f = curve.fixed;
    if (form.kind == CurveKind::Polar) return polarCurvePoint(form, context, curve.angleUnit, t, curve.k, f, x, y);
    x = runCompiledExpression(form.firstSteps, context, form.first.c_str(), curve.angleUnit, t, curve.k, f.k2, f.k3, f.k4);
    if (errorReported || x == errorMarker || !std::isfinite(x)) return false;
    y = runCompiledExpression(form.secondSteps, context, form.second.c_str(), curve.angleUnit, t, curve.k, f.k2, f.k3,
                              f.k4);
    return !errorReported && y != errorMarker && std::isfinite(y);
}

bool traceParameterCurve(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                         const ParameterCurve& curve, double from, double to, std::vector<PathPoint>& path,
                         std::vector<double>* parameters, ParamTraceCounts* counts) {
    path.clear();
    if (parameters != nullptr) parameters->clear();
    ParamTraceCounts ignored;
    QuietEvaluation quiet;
    const double range = to - from;
    Tracer tracer(layout, xScale, yScale, curve, std::fabs(range) * finestStepShare, path, parameters,
                  counts != nullptr ? *counts : ignored);
    Sample previous = tracer.sample(from);
    tracer.start(previous);
    for (int i = 1; i <= firstSteps && !tracer.stopped(); ++i) {
        const Sample next = tracer.sample(i == firstSteps ? to : from + range * i / firstSteps);
        tracer.refine(previous, next);
        previous = next;
    }
    return !tracer.stopped();
}

bool drawParameterCurve(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                        const ParameterCurve& curve, double from, double to, bool fine) {
    std::vector<PathPoint> path;
    if (!traceParameterCurve(layout, xScale, yScale, curve, from, to, path)) return false;
    drawPathInFrame(hdc, layout, path, fine);
    return true;
}

bool nearestOnParameterCurve(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                             const ParameterCurve& curve, double from, double to, double column, double row,
                             double limit, double& distance, double& t) {
    std::vector<PathPoint> path;
    std::vector<double> parameters;
    traceParameterCurve(layout, xScale, yScale, curve, from, to, path, &parameters);
    bool found = false;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const PathPoint& a = path[i - 1];
        const PathPoint& b = path[i];
        if (isBreak(a) || isBreak(b)) continue;
        if (!insideFrame(layout, static_cast<int>(std::lround(a.column)), static_cast<int>(std::lround(a.row))) &&
            !insideFrame(layout, static_cast<int>(std::lround(b.column)), static_cast<int>(std::lround(b.row))))
            continue;
        const double dx = b.column - a.column, dy = b.row - a.row;
        const double length2 = dx * dx + dy * dy;
        const double along =
            length2 > 0 ? std::clamp(((column - a.column) * dx + (row - a.row) * dy) / length2, 0.0, 1.0) : 0;
        const double d = std::hypot(a.column + along * dx - column, a.row + along * dy - row);
        if (d > limit) continue;
        found = true;
        limit = d;
        distance = d;
        t = parameters[i - 1] + along * (parameters[i] - parameters[i - 1]);
    }
    return found;
}
