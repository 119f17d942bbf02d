#include "plot/curve_pens.h"

namespace {
// Blue, orange, bluish green, reddish purple, sky blue and black of the Okabe-Ito palette
// (its yellow is too faint on white, its vermilion too near the comparison's red).
constexpr COLORREF palette[curvePaletteSize] = {RGB(0, 114, 178),   RGB(230, 159, 0),   RGB(0, 158, 115),
                                                RGB(204, 121, 167), RGB(86, 180, 233), RGB(0, 0, 0)};
constexpr int dashStyles[curveDashCount] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT};
}  // namespace

CurveLook curveLook(int sweepStep, int item, int itemCount, int sweepSteps) {
    if (sweepSteps > 1 && itemCount > 1) return CurveLook{sweepStep, item % curveDashCount};
    return CurveLook{sweepStep * itemCount + item, 0};
}

bool sweepLegendColoured(int itemCount, int sweepSteps) { return itemCount == 1 || sweepSteps > 1; }

COLORREF curveColour(int index) {
    int slot = index % curvePaletteSize;
    return palette[slot < 0 ? slot + curvePaletteSize : slot];
}

CurvePens::CurvePens(GdiResources& resources, const ViewOptions& view, bool printing)
    : resources_(resources),
      style_(PS_SOLID | (view.smoothLines ? PS_SMOOTH : 0)),
      // Paper doubles the width, as it does for the classic pens.
      width_((view.curveWidth < minimumCurveWidth   ? minimumCurveWidth
              : view.curveWidth > maximumCurveWidth ? maximumCurveWidth
                                                    : view.curveWidth) *
             (printing ? 2 : 1)),
      coloured_(view.curveColours),
      finePoints_(view.smoothLines || view.finePoints) {}

void CurvePens::selectOne(COLORREF colour) {
    resources_.selectPen(CreatePen(style_, width_, colour));
    selectedSlot_ = -1;
    oneForAll_ = true;
}

void CurvePens::selectForCurve(int index) { selectForCurve(CurveLook{index, 0}); }

void CurvePens::selectForCurve(CurveLook look) {
    if (!colouringCurves()) return;
    int colour = look.colourIndex % curvePaletteSize;
    if (colour < 0) colour += curvePaletteSize;
    const int dash = look.dash >= 0 && look.dash < curveDashCount ? look.dash : 0;
    const int slot = colour * curveDashCount + dash;
    if (slot == selectedSlot_) return;
    HPEN& pen = palettePens_[colour][dash];
    if (pen == nullptr) pen = CreatePen(style_ | dashStyles[dash], width_, curveColour(colour));
    resources_.selectKeptPen(pen);
    selectedSlot_ = slot;
}

TextColour::TextColour(HDC hdc, COLORREF colour, bool on) {
    if (!on) return;
    hdc_ = hdc;
    previous_ = SetTextColor(hdc, colour);
}

TextColour::~TextColour() {
    if (hdc_ != nullptr) SetTextColor(hdc_, previous_);
}
