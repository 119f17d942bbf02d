#include "plot/zoom_frame.h"

#include <cmath>

#include "document/number_fields.h"
#include "plot/auto_scale.h"
#include "plot/axis_labels.h"
#include "plot/quiet_evaluation.h"
#include "plot/split_items.h"

namespace {
// The items as the drawing cut them, each NUL-terminated for the evaluator.
ItemList itemsOf(const std::vector<std::string>& functions) {
    ItemList list;
    for (const std::string& item : functions) list.storage.append(item).push_back('\0');
    size_t at = 0;
    for (const std::string& item : functions) {
        list.items.emplace_back(list.storage.data() + at, item.size());
        at += item.size() + 1;
    }
    return list;
}

// A logarithmic axis ends at its last label, as its drawing finds it; false when it has none
// past the first or cannot be drawn.
bool setDecadeSpan(AxisScale& scale, int labelsPerDecade) {
    if (!scale.logarithmic) return true;
    if (!(scale.minimum > 0 && scale.maximum > 0) || labelMultipliers(labelsPerDecade).empty()) return false;
    int count = logLabelCount(scale.minimum, scale.maximum, labelsPerDecade);
    scale.decadeSpan = std::log10(logLabelValue(scale.minimum, labelsPerDecade, count - 1) / scale.minimum);
    return true;
}

// The axis units at a device position along one axis.
double unitsAt(const DrawnGraph& d, bool vertical, double position) {
    return vertical ? toAxisUnits(d.yScale, yAtRow(d.layout, d.yScale, position))
                    : toAxisUnits(d.xScale, xAtColumn(d.layout, d.xScale, position));
}

double pixelOf(const DrawnGraph& d, bool vertical) {
    return std::fabs(axisUnitsPerDeviceUnit(d.layout, vertical ? d.yScale : d.xScale, vertical));
}

void shift(const AxisScale& scale, double& limit, double units) {
    limit = fromAxisUnits(scale, toAxisUnits(scale, limit) + units);
}

// Rounds of laying out and moving; the labels rarely change more than twice.
constexpr int holdingRounds = 3;
// A point this close to its device point (in device units) is held; the texts are not moved
// further, so that short limits stay short.
constexpr double heldWithin = 1;
// Spans tried on each side of the zoom's own, in steps of this fraction.
constexpr int spanAttempts = 12;
constexpr double spanAttemptStep = 0.004;

// The value held, in axis units, and the device point it is held at.
struct Held {
    double x, y;
    double column, row;
};

void scaleAbout(const AxisScale& scale, double& minimum, double& maximum, double about, double factor) {
    if (factor == 1) return;
    double low = toAxisUnits(scale, minimum), high = toAxisUnits(scale, maximum);
    minimum = fromAxisUnits(scale, about + (low - about) * factor);
    maximum = fromAxisUnits(scale, about + (high - about) * factor);
}

// Writes the values, lays out the frame they give, and moves them by what the held value
// misses its point by, a few times over. Keeps in out the texts of the closest miss (in device
// units) when it is closer than `closest`.
void holdByShifting(const DrawnGraph& drawn, RangeValues values, const Held& held, double& closest, RangeTexts& out) {
    DrawnGraph frame = drawn;  // the first texts are written to the pixel of the frame as it is
    double previous = INFINITY;
    for (int round = 0; round < holdingRounds; ++round) {
        RangeTexts texts;
        DrawnGraph next;
        if (!rangeTextsWithin(frame, values, 0.5, texts) || !frameOfRanges(drawn, texts, next)) return;
        double missX = held.x - unitsAt(next, false, held.column);
        double missY = texts.hasY ? held.y - unitsAt(next, true, held.row) : 0;
        double miss = std::fmax(std::fabs(missX) / pixelOf(next, false), std::fabs(missY) / pixelOf(next, true));
        if (!(miss < previous)) return;  // not a number, or no closer than the round before
        previous = miss;
        if (miss < closest) {
            closest = miss;
            out = texts;
        }
        if (miss <= heldWithin) return;
        shift(next.xScale, values.xMin, missX);
        shift(next.xScale, values.xMax, missX);
        shift(next.yScale, values.yMin, missY);
        shift(next.yScale, values.yMax, missY);
        frame = next;
    }
}
}  // namespace

bool frameOfRanges(const DrawnGraph& drawn, const RangeTexts& texts, DrawnGraph& out) {
    out = drawn;
    out.mapped = false;
    out.xScale.minimum = readDecimal(texts.xMin.c_str());
    out.xScale.maximum = readDecimal(texts.xMax.c_str());
    if (texts.hasY) {
        out.yScale.minimum = readDecimal(texts.yMin.c_str());
        out.yScale.maximum = readDecimal(texts.yMax.c_str());
    } else if (drawn.yAutoScale && !drawn.mainFunctions.empty()) {
        ItemList items = itemsOf(drawn.mainFunctions);
        std::vector<CurveForm> forms;
        readCurveForms(items, forms);
        QuietEvaluation quiet;
        autoScaleY(items, drawn.angleUnit, drawn.sweep, drawn.fixed, out.xScale.minimum, out.xScale.maximum,
                   out.yScale.minimum, out.yScale.maximum, anyCurveForm(forms) ? &forms : nullptr);
    }
    if (!setDecadeSpan(out.xScale, drawn.xSteps) || !setDecadeSpan(out.yScale, drawn.ySteps)) return false;
    layOut(out.layout, out.yScale.minimum, out.yScale.maximum, drawn.ySteps);
    out.mapped = curvesCanBeMapped(out.layout, out.xScale, out.yScale);
    return out.mapped;
}

bool rangeTextsHolding(const DrawnGraph& drawn, RangeValues values, double x, double y, double column, double row,
                       RangeTexts& out) {
    if (!drawn.mapped) return false;
    const Held held{toAxisUnits(drawn.xScale, x), toAxisUnits(drawn.yScale, y), column, row};
    double closest = INFINITY;
    // Where the labels of every shifted range make a frame that puts the value elsewhere (wider
    // labels push it one way, and the shift that mends it makes them narrower again), a span a
    // little wider or narrower has other labels; the zoom's own span is tried first.
    for (int attempt = 0; attempt <= 2 * spanAttempts && !(closest <= heldWithin); ++attempt) {
        int size = (attempt + 1) / 2;
        double factor = 1 + (attempt % 2 == 1 ? 1 : -1) * size * spanAttemptStep;
        RangeValues scaled = values;
        scaleAbout(drawn.xScale, scaled.xMin, scaled.xMax, held.x, factor);
        if (!drawn.yAutoScale) scaleAbout(drawn.yScale, scaled.yMin, scaled.yMax, held.y, factor);
        holdByShifting(drawn, scaled, held, closest, out);
    }
    return std::isfinite(closest) || rangeTextsOf(drawn, values, out);
}
