#include "plot/curve_pens.h"

namespace {
// Blue, orange, bluish green, reddish purple, sky blue and black of the Okabe-Ito palette
// (its yellow is too faint on white, its vermilion too near the comparison's red).
constexpr COLORREF palette[curvePaletteSize] = {RGB(0, 114, 178),   RGB(230, 159, 0),   RGB(0, 158, 115),
                                                RGB(204, 121, 167), RGB(86, 180, 233), RGB(0, 0, 0)};
}  // namespace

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

void CurvePens::selectForCurve(int index) {
    if (!colouringCurves()) return;
    int slot = index % curvePaletteSize;
    if (slot == selectedSlot_) return;
    if (palettePens_[slot] == nullptr) palettePens_[slot] = CreatePen(style_, width_, curveColour(slot));
    resources_.selectKeptPen(palettePens_[slot]);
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
