#include "plot/exact_curves.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "plot/clipped_line.h"
#include "plot/drawing_watch.h"
#include "plot/function_curves.h"
#include "plot/quiet_evaluation.h"

namespace {

constexpr double undefined = std::numeric_limits<double>::quiet_NaN();

// Halvings of a column's x range at most: a piece 2^-26 of a column wide lies next to a pole
// at values far beyond any frame (1/x: 2^26 columns' worth of x).
constexpr int maximumDepth = 26;
// Halvings that may be spent on a piece whose range reaches a row beyond its ends' rows.
constexpr int settlingDepth = 3;
// Runs of the steps in one column at most. A pole or a jump takes about 60; a function that
// oscillates without end (sin(1/x) at 0), or whose bounds stay loose however narrow the pieces
// (a special function bounded only safely), would take any number: its pieces left over are
// settled from samples.
constexpr int rangeBudgetPerColumn = 200;
// Samples of a piece left over when the budget is spent.
constexpr int samplesPerLeftOver = 8;
// Samples a column for a text without steps.
constexpr int samplesPerColumn = 8;

// The rows inside the frame: its edges (margin and height - margin) are the frame's own.
struct Rows {
    int top, bottom;
    bool empty() const { return top > bottom; }
};

class ColumnTracer {
public:
    ColumnTracer(const PlotLayout& layout, const AxisScale& yScale, const ExactCurveText& text, const ExactCurve& curve,
                 EvalContext& context, ExactTraceCounts& counts)
        : layout_(layout),
          yScale_(yScale),
          text_(text),
          curve_(curve),
          context_(context),
          counts_(counts),
          inside_{layout.margin + 1, layout.height - layout.margin - 1} {
        inputs_.k = pointRange(curve.k);
        inputs_.k2 = pointRange(curve.fixed.k2);
        inputs_.k3 = pointRange(curve.fixed.k3);
        inputs_.k4 = pointRange(curve.fixed.k4);
        inputs_.degrees = curve.angleUnit;
    }

    // The curve's value at x, silently; NaN where it has none (the error marker, a domain
    // error, not-a-number). Infinities are values beyond every row.
    double valueAt(double x) {
        ++counts_.pointEvaluations;
        const Fixed& f = curve_.fixed;
        double y = runCompiledExpression(text_.steps, context_, curve_.text, curve_.angleUnit, x, curve_.k, f.k2, f.k3, f.k4);
        if (errorReported) {
            errorReported = 0;
            return undefined;
        }
        return y == errorMarker ? undefined : y;
    }

    // The rows of the column between x = a and x = b, whose values fa and fb are known, and
    // their rows ra and rb (pixelRow) where they are numbers.
    void trace(double a, double b, double fa, double fb, int ra, int rb, TracedColumn& out) {
        lit_.clear();
        budget_ = rangeBudgetPerColumn;
        seenLow_ = std::numeric_limits<double>::infinity();
        seenHigh_ = -seenLow_;
        see(fa);
        see(fb);
        const long long before = counts_.rangeEvaluations;
        if (!inside_.empty()) piece(a, b, fa, fb, ra, rb, 0);
        counts_.mostInOneColumn = std::max(counts_.mostInOneColumn, counts_.rangeEvaluations - before);
        out.runs.swap(lit_);  // lit_ is cleared before the next column
    }

    // The row a value lies in, the row beyond the frame's edge for all values beyond it, or
    // noRow for none.
    static constexpr int noRow = -(1 << 30);
    // The row a number lies in, not limited to the frame.
    int pixelRow(double y) const { return pixelOf(rowOf(y)); }
    // The class of a number in row r.
    int classOfRow(int r) const { return r < inside_.top ? inside_.top - 1 : r > inside_.bottom ? inside_.bottom + 1 : r; }

    // Whether the columns between x = a and x = b, with these rows at their boundaries, all
    // light one and the same row, or none inside the frame: every boundary value lies in that
    // row (or beyond the same edge), and the range over all of them does too. Then `row` is
    // that row, or -1 for none; each column of them holds exactly that.
    bool decideFlat(double a, double b, const int* classes, int count, int& row) {
        const int shared = classes[0];
        if (inside_.empty() || shared == noRow) return false;
        for (int i = 1; i < count; ++i)
            if (classes[i] != shared) return false;
        ++counts_.rangeEvaluations;
        inputs_.x = ValueRange{a, b};
        const IntervalResult r = runIntervalSteps(text_.steps, inputs_);
        if (!r.hasValues) return false;
        const Rows range = insideFrame(rangeRows(r.lo, r.hi));
        if (range.empty()) {
            row = -1;
            return true;
        }
        if (r.mayBeUndefined || r.mayBeDiscontinuous || range.top != range.bottom || range.top != shared) return false;
        row = shared;
        return true;
    }

private:
    using Fixed = FixedParameters;

    double rowOf(double y) const {
        // On a logarithmic axis values not above 0 lie below every row.
        if (yScale_.logarithmic && !(y > 0)) return deviceCoordinateLimit;
        // rowOfY, with its linear case inline.
        return yScale_.logarithmic ? rowOfY(layout_, yScale_, y) : rowOfAxisUnits(layout_, yScale_, y - yScale_.minimum);
    }
    // The rows from value hi (the upper row) to lo, not limited to the frame.
    Rows rowsOf(double lo, double hi) const { return Rows{pixelOf(rowOf(hi)), pixelOf(rowOf(lo))}; }
    // The rows a result range may reach. Its ends are rounded outward by the last bits, which
    // for a value on the border of two rows (a constant, say) would light both: a range is
    // narrowed by a ten-millionth of a row first.
    Rows rangeRows(double lo, double hi) const {
        constexpr double slack = 1e-7;
        double top = rowOf(hi) + slack, bottom = rowOf(lo) - slack;
        if (top > bottom) top = bottom = (top + bottom) / 2;
        return Rows{pixelOf(top), pixelOf(bottom)};
    }
    Rows insideFrame(Rows rows) const {
        return Rows{std::max(rows.top, inside_.top), std::min(rows.bottom, inside_.bottom)};
    }
    // The lit rows are kept as runs, top to bottom, apart from each other: a column has few.
    bool allLit(Rows rows) const {
        for (const RowRun& run : lit_)
            if (run.top <= rows.top && rows.bottom <= run.bottom) return true;
        return false;
    }
    void light(Rows rows) {
        RowRun merged{rows.top, rows.bottom};
        size_t i = 0;
        while (i < lit_.size() && lit_[i].bottom < merged.top - 1) ++i;
        size_t j = i;
        while (j < lit_.size() && lit_[j].top <= merged.bottom + 1) {
            merged.top = std::min(merged.top, lit_[j].top);
            merged.bottom = std::max(merged.bottom, lit_[j].bottom);
            ++j;
        }
        lit_.erase(lit_.begin() + static_cast<std::ptrdiff_t>(i), lit_.begin() + static_cast<std::ptrdiff_t>(j));
        lit_.insert(lit_.begin() + static_cast<std::ptrdiff_t>(i), merged);
    }
    void lightValue(double y) {
        if (std::isnan(y)) return;
        Rows rows = insideFrame(rowsOf(y, y));
        if (!rows.empty()) light(rows);
    }

    // One piece [a, b] of the column. Proved empty: nothing. Continuous there, with a result
    // range at most a row beyond the rows between its end values (which it passes through,
    // being continuous): those rows are lit. Else it is halved. A piece that cannot be halved
    // any more lights what is known of it: the rows between its end values if continuous (its
    // range can stay loose there, as x/abs(x) beside 0 shows), else its end values alone.
    void piece(double a, double b, double fa, double fb, int ra, int rb, int depth) {
        --budget_;
        ++counts_.rangeEvaluations;
        inputs_.x = ValueRange{a, b};
        const IntervalResult r = runIntervalSteps(text_.steps, inputs_);
        if (r.undefinedEverywhere || !r.hasValues) return;
        const Rows range = insideFrame(rangeRows(r.lo, r.hi));
        if (range.empty() || allLit(range)) return;
        const bool continuous = !r.mayBeUndefined && !r.mayBeDiscontinuous && !std::isnan(fa) && !std::isnan(fb);
        // rowsOf(min, max) of the ends, from their rows.
        const Rows ends = !continuous ? Rows{0, -1} : fa >= fb ? Rows{ra, rb} : Rows{rb, ra};
        if (continuous && range.top >= ends.top - 1 && range.bottom <= ends.bottom + 1) {
            // A row beyond the ends' rows may be the range's looseness (x/abs(x) beside 0) or
            // the curve's own turn: a few halvings more tell which, before it is lit anyway.
            const bool beyond = range.top < ends.top || range.bottom > ends.bottom;
            if (!beyond || depth >= settlingDepth) {
                light(range);
                return;
            }
        }
        const double m = a + (b - a) / 2;
        if (budget_ <= 0 && depth < maximumDepth && a < m && m < b) {
            settleLeftOver(a, b, fa, fb, range, continuous);
            return;
        }
        if (depth >= maximumDepth || budget_ <= 0 || !(a < m && m < b)) {
            if (continuous) {
                const Rows passed = insideFrame(ends);
                if (!passed.empty()) light(passed);
            } else {
                lightValue(fa);
                lightValue(fb);
            }
            return;
        }
        const double fm = valueAt(m);
        see(fm);
        const int rm = std::isnan(fm) ? noRow : pixelRow(fm);
        piece(a, m, fa, fm, ra, rm, depth + 1);
        piece(m, b, fm, fb, rm, rb, depth + 1);
    }

    void see(double y) {
        if (std::isnan(y)) return;
        seenLow_ = std::min(seenLow_, y);
        seenHigh_ = std::max(seenHigh_, y);
    }

    // A piece left over when the column's budget is spent. Where the values seen in the column
    // already reach over its range (an oscillation that fills a band), the range is lit: it is
    // the curve's own. Else its bounds are too loose to tell: it is drawn from samples, joined
    // where it is continuous, each alone where it may jump.
    void settleLeftOver(double a, double b, double fa, double fb, Rows range, bool continuous) {
        const Rows seen = seenLow_ <= seenHigh_ ? rowsOf(seenLow_, seenHigh_) : Rows{0, -1};
        if (continuous && range.top >= seen.top - 1 && range.bottom <= seen.bottom + 1) {
            light(range);
            return;
        }
        double previous = fa;
        lightValue(fa);
        for (int i = 1; i <= samplesPerLeftOver; ++i) {
            const double y = i == samplesPerLeftOver ? fb : valueAt(a + (b - a) * i / samplesPerLeftOver);
            if (continuous && !std::isnan(previous) && !std::isnan(y)) {
                const Rows passed = insideFrame(rowsOf(std::min(previous, y), std::max(previous, y)));
                if (!passed.empty()) light(passed);
            } else {
                lightValue(y);
            }
            previous = y;
        }
    }

    const PlotLayout& layout_;
    const AxisScale& yScale_;
    const ExactCurveText& text_;
    const ExactCurve& curve_;
    EvalContext& context_;
    ExactTraceCounts& counts_;
    IntervalInputs inputs_;
    Rows inside_;
    std::vector<RowRun> lit_;
    int budget_ = 0;
    double seenLow_ = 0, seenHigh_ = 0;  // the values found in the column so far
};

// Turns traced columns into polylines of vertical strokes: a column's run from the row it is
// entered at to both its ends and on to a row it shares with the next column's run, then one
// step right. Polylines leave out their last pixel, so each ends one pixel further on; between
// the pixels (Smooth Lines, vector files) a stroke instead covers its ends' pixels. They are
// kept until drawAll, so that a drawing stopped on the way draws none of the curve.
class StrokeWriter : public TracedColumnSink {
public:
    StrokeWriter(HDC hdc, bool fine) : hdc_(hdc), unit_(fine ? FINE_UNITS_PER_PIXEL : 1), fine_(fine) {}

    void drawAll() {
        finish();
        size_t start = 0;
        for (int size : sizes_) {
            if (fine_) PolylineFine(hdc_, points_.data() + start, size);
            else Polyline(hdc_, points_.data() + start, size);
            start += static_cast<size_t>(size);
        }
    }

    void column(const TracedColumn& traced) override {
        const bool joins = pending_ && traced.runs.size() == 1 && traced.column == pendingColumn_ + 1 &&
                           traced.runs[0].top <= pendingRun_.bottom && traced.runs[0].bottom >= pendingRun_.top;
        if (joins) {
            const int shared = std::max(traced.runs[0].top, pendingRun_.top);
            visitPending(shared);
            pendingEntry_ = shared;
        } else {
            finish();
            if (traced.runs.size() != 1) {
                for (const RowRun& run : traced.runs) {
                    add(traced.column, run.top, up);
                    if (fine_) add(traced.column, run.bottom, down);
                    else add(traced.column, run.bottom + 1);
                    draw();
                }
                return;
            }
            pendingEntry_ = traced.runs[0].top;
        }
        pending_ = true;
        pendingColumn_ = traced.column;
        pendingRun_ = traced.runs[0];
    }

    // Ends the polyline under way.
    void finish() {
        if (!pending_) return;
        pending_ = false;
        const int c = pendingColumn_;
        add(c, pendingEntry_);
        if (fine_) {
            add(c, pendingRun_.top, up);
            add(c, pendingRun_.bottom, down);
            draw();
            return;
        }
        if (pendingEntry_ != pendingRun_.top) add(c, pendingRun_.top);
        if (pendingRun_.bottom != pendingRun_.top) add(c, pendingRun_.bottom);
        // One pixel on, in the direction of the last stroke (down when it is a single point).
        const size_t n = points_.size();
        const bool stroke = n - chainStart_ >= 2;
        POINT last = points_[n - 1];
        if (stroke && points_[n - 2].y == last.y) last.x += unit_;
        else if (stroke && points_[n - 2].y > last.y) last.y -= unit_;
        else last.y += unit_;
        points_.push_back(last);
        draw();
    }

private:
    // The pending column from its entry row over its whole run to the row it leaves by.
    void visitPending(int leave) {
        const int c = pendingColumn_;
        const RowRun run = pendingRun_;
        add(c, pendingEntry_);
        // The nearer end first, then the other, then back to the row it leaves by.
        const bool upFirst = pendingEntry_ - run.top <= run.bottom - pendingEntry_;
        add(c, upFirst ? run.top : run.bottom, upFirst ? up : down);
        add(c, upFirst ? run.bottom : run.top, upFirst ? down : up);
        add(c, leave);
    }
    // A point at the centre of a pixel; between the pixels (fine) a run's ends go half a pixel
    // beyond their centres, so that Qt's stroke covers the end pixels whole and no more.
    enum End { centre = 0, up = -1, down = 1 };
    void add(int column, int row, End end = centre) {
        const LONG shift = fine_ ? end * (FINE_UNITS_PER_PIXEL / 2) : 0;
        POINT p{static_cast<LONG>(column) * unit_, static_cast<LONG>(row) * unit_ + shift};
        if (points_.size() > chainStart_ && points_.back().x == p.x && points_.back().y == p.y) return;
        // On the pixels a stroke that goes on in its own direction (a flat stretch, a long
        // vertical run) lengthens the last segment: the same pixels, fewer segments to draw.
        if (!fine_ && points_.size() >= chainStart_ + 2) {
            const POINT& o = points_[points_.size() - 2];
            POINT& q = points_.back();
            const bool across = o.y == q.y && q.y == p.y && (q.x > o.x) == (p.x > q.x);
            const bool down = o.x == q.x && q.x == p.x && (q.y > o.y) == (p.y > q.y);
            if (across || down) {
                q = p;
                return;
            }
        }
        points_.push_back(p);
    }
    // Ends the polyline being gathered (one of a single point draws nothing).
    void draw() {
        const size_t size = points_.size() - chainStart_;
        if (size >= 2) sizes_.push_back(static_cast<int>(size));
        else points_.resize(chainStart_);
        chainStart_ = points_.size();
    }

    HDC hdc_;
    LONG unit_;
    bool fine_;
    bool pending_ = false;
    int pendingColumn_ = 0;
    int pendingEntry_ = 0;
    RowRun pendingRun_;
    std::vector<POINT> points_;  // every polyline's points, one after the other
    std::vector<int> sizes_;
    size_t chainStart_ = 0;
};

// The share of a curve's samplesPerFunctionCurve that `columns` of `total` stand for.
int samplesWorth(int columns, int total) {
    return static_cast<int>(static_cast<long long>(samplesPerFunctionCurve) * columns / std::max(total, 1));
}

// A text without steps: samples along the frame, cut at its edges.
bool drawSampledCurve(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                      const ExactCurve& curve, EvalContext& context, bool fine, ExactTraceCounts& counts) {
    ClippedLine line(hdc, layout, yScale, fine);
    const int first = layout.margin + 1, last = layout.width - layout.margin - 1;
    const int total = last - first + 1;
    const FixedParameters& f = curve.fixed;
    int reported = 0;
    for (int c = first; c <= last; ++c) {
        for (int j = 0; j < samplesPerColumn; ++j) {
            const double column = c - 0.5 + (j + 0.5) / samplesPerColumn;
            ++counts.pointEvaluations;
            double y = evaluateExpression(context, curve.text, curve.angleUnit, xAtColumn(layout, xScale, column), curve.k,
                                          f.k2, f.k3, f.k4);
            if (errorReported) {
                errorReported = 0;
                y = undefined;
            }
            if (y == errorMarker) y = undefined;
            line.add(column, y);
        }
        const int due = samplesWorth(c - first + 1, total);
        if (drawingCheckpoint(due - reported)) return false;
        reported = due;
    }
    line.finish();
    return true;
}

}  // namespace

int pixelOf(double coordinate) {
    return static_cast<int>(std::floor(saturatedCoordinate(coordinate) + 0.5));
}

void readExactCurveText(const char* text, ExactCurveText& out) {
    out.hasSteps = compileIntervalSteps(text, out.steps);
}

namespace {
// The x of the column boundaries first - 0.5 on, count of them. Every curve of a drawing has the
// same ones, so the last found are kept (for each thread) while the layout and the x axis stay.
const std::vector<double>& columnBoundaries(const PlotLayout& layout, const AxisScale& xScale, int first, size_t count) {
    struct Kept {
        std::array<std::uint64_t, 3> scale{};  // minimum, maximum and decadeSpan, bit for bit
        bool logarithmic = false;
        int margin = 0, plotWidth = 0, first = 0;
        std::vector<double> x;
    };
    thread_local Kept kept;
    const std::array<std::uint64_t, 3> scale{std::bit_cast<std::uint64_t>(xScale.minimum),
                                             std::bit_cast<std::uint64_t>(xScale.maximum),
                                             std::bit_cast<std::uint64_t>(xScale.decadeSpan)};
    if (kept.x.size() != count || kept.scale != scale || kept.logarithmic != xScale.logarithmic ||
        kept.margin != layout.margin || kept.plotWidth != layout.plotWidth || kept.first != first) {
        kept.x.resize(count);
        for (size_t b = 0; b < count; ++b) kept.x[b] = xAtColumn(layout, xScale, first - 0.5 + static_cast<double>(b));
        kept.scale = scale;
        kept.logarithmic = xScale.logarithmic;
        kept.margin = layout.margin;
        kept.plotWidth = layout.plotWidth;
        kept.first = first;
    }
    return kept.x;
}

// Columns are taken in blocks: a block whose boundary values all lie in one row is tried as a
// whole (a flat stretch, a constant, a stretch beyond the frame), else it is halved, down to
// single columns, which the tracer decides one by one.
constexpr int blockColumns = 64;

struct ColumnWalk {
    ColumnTracer& tracer;
    const int first;
    const std::vector<double>& x;       // boundary b of column first + b is x[b], x[b + 1]
    const std::vector<double>& values;  // and their values
    const std::vector<int>& rows;       // their rows where they are numbers (ColumnTracer::pixelRow)
    const std::vector<int>& classes;    // and their rows (ColumnTracer::classOfRow)
    const std::vector<int>& sameUntil;  // the last boundary from b on whose class is b's all along
    TracedColumnSink& sink;
    TracedColumn traced;

    void oneColumn(int b) {
        const bool rising = x[size_t(b)] <= x[size_t(b) + 1];
        const size_t left = size_t(b) + (rising ? 0 : 1), right = size_t(b) + (rising ? 1 : 0);
        traced.column = first + b;
        tracer.trace(std::min(x[size_t(b)], x[size_t(b) + 1]), std::max(x[size_t(b)], x[size_t(b) + 1]), values[left],
                     values[right], rows[left], rows[right], traced);
        if (!traced.runs.empty()) sink.column(traced);
    }
    // Columns first + from to first + to - 1.
    void block(int from, int to) {
        if (to - from == 1) {
            oneColumn(from);
            return;
        }
        int row = -1;
        const double a = std::min(x[size_t(from)], x[size_t(to)]), b = std::max(x[size_t(from)], x[size_t(to)]);
        if (sameUntil[size_t(from)] >= to && tracer.decideFlat(a, b, &classes[size_t(from)], to - from + 1, row)) {
            if (row < 0) return;
            traced.runs.assign(1, RowRun{row, row});
            for (int c = from; c < to; ++c) {
                traced.column = first + c;
                sink.column(traced);
            }
            return;
        }
        const int middle = from + (to - from) / 2;
        block(from, middle);
        block(middle, to);
    }
};
}  // namespace

bool traceExactCurve(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                     const ExactCurveText& text, const ExactCurve& curve, EvalContext& context,
                     TracedColumnSink& sink, ExactTraceCounts* counts, bool watched) {
    ExactTraceCounts ignored;
    ExactTraceCounts& counted = counts != nullptr ? *counts : ignored;
    QuietEvaluation quiet;
    ColumnTracer tracer(layout, yScale, text, curve, context, counted);
    const int first = layout.margin + 1, last = layout.width - layout.margin - 1;
    const int total = last - first + 1;
    if (total <= 0) return true;
    // Column c holds the x from its left boundary c - 0.5 to its right one; neighbours share
    // a boundary and its value, so a continuous curve's columns meet.
    const std::vector<double>& x = columnBoundaries(layout, xScale, first, static_cast<size_t>(total) + 1);
    std::vector<double> values(x.size());
    std::vector<int> rows(x.size()), classes(x.size());
    for (size_t b = 0; b < x.size(); ++b) {
        values[b] = tracer.valueAt(x[b]);
        const bool number = !std::isnan(values[b]);
        rows[b] = number ? tracer.pixelRow(values[b]) : ColumnTracer::noRow;
        classes[b] = number ? tracer.classOfRow(rows[b]) : ColumnTracer::noRow;
    }
    // A block can only be flat where its boundaries share a class: known at once from these.
    std::vector<int> sameUntil(x.size());
    for (size_t b = x.size(); b-- > 0;)
        sameUntil[b] = b + 1 < x.size() && classes[b + 1] == classes[b] ? sameUntil[b + 1] : static_cast<int>(b);
    ColumnWalk walk{tracer, first, x, values, rows, classes, sameUntil, sink, {}};
    int reported = 0;
    for (int from = 0; from < total; from += blockColumns) {
        const int to = std::min(from + blockColumns, total);
        walk.block(from, to);
        if (watched) {
            const int due = samplesWorth(to, total);
            if (drawingCheckpoint(due - reported)) return false;
            reported = due;
        }
    }
    return !watched || !drawingCheckpoint(samplesPerFunctionCurve - reported);
}

bool drawExactCurve(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                    const ExactCurveText& text, const ExactCurve& curve, EvalContext& context, bool fine,
                    ExactTraceCounts* counts) {
    ExactTraceCounts ignored;
    ExactTraceCounts& counted = counts != nullptr ? *counts : ignored;
    if (!text.hasSteps) {
        counted.sampled = true;
        QuietEvaluation quiet;
        return drawSampledCurve(hdc, layout, xScale, yScale, curve, context, fine, counted);
    }
    StrokeWriter writer(hdc, fine);
    if (!traceExactCurve(layout, xScale, yScale, text, curve, context, writer, &counted, true)) return false;
    writer.drawAll();
    return true;
}
