// The pens that draw the curves of one graph, and the colours of the texts that name them.
// Classic: one pen for all the curves of a text. With Curve Colours: one pen a palette colour,
// each made at its first use and kept to the end of the drawing.
#pragma once

#include "document/view_options.h"
#include "platform/win32.h"
#include "plot/gdi_resources.h"

// Colours that readers with a colour vision deficiency can tell apart, each readable on white,
// without red, which is the comparison's. Curve index i gets colour i modulo the size.
inline constexpr int curvePaletteSize = 6;
COLORREF curveColour(int index);

// How one function curve is told apart with Curve Colours: its palette index and its dash
// pattern (0 solid, 1 dashed, 2 dotted, 3 dash-dot). A sweep of several items gives each step
// one colour (every item at k = -2 the same) and each item beyond the first its own dash, so
// that both can be read off; otherwise every curve its own colour, solid.
inline constexpr int curveDashCount = 4;
struct CurveLook {
    int colourIndex = 0;
    int dash = 0;
};
CurveLook curveLook(int sweepStep, int item, int itemCount, int sweepSteps);
// Whether the sweep legend's k=... values name the colours of their curves.
bool sweepLegendColoured(int itemCount, int sweepSteps);

class CurvePens {
public:
    CurvePens(GdiResources& resources, const ViewOptions& view, bool printing);

    bool coloured() const { return coloured_; }
    // Smooth Lines or a vector file: the curves' points go to the device between the pixels
    // (PolylineFine).
    bool finePoints() const { return finePoints_; }
    // One pen of this colour for every curve that follows (the classic blue, the comparison's
    // red): the palette is done with.
    void selectOne(COLORREF colour);
    // With Curve Colours and before selectOne, the palette pen of curve index; else nothing
    // changes.
    void selectForCurve(int index);
    void selectForCurve(CurveLook look);
    bool colouringCurves() const { return coloured_ && !oneForAll_; }
    // The curves' pen width and PS_SMOOTH (or 0), for pens of other styles that go with them.
    int width() const { return width_; }
    int smoothFlag() const { return style_ & PS_SMOOTH; }

private:
    GdiResources& resources_;
    int style_;
    int width_;
    bool coloured_;
    bool finePoints_;
    bool oneForAll_ = false;
    HPEN palettePens_[curvePaletteSize][curveDashCount] = {};
    int selectedSlot_ = -1;
};

// While it lives, texts are drawn in colour when `on`; the text colour before comes back after.
class TextColour {
public:
    TextColour(HDC hdc, COLORREF colour, bool on);
    ~TextColour();
    TextColour(const TextColour&) = delete;
    TextColour& operator=(const TextColour&) = delete;

private:
    HDC hdc_ = nullptr;
    COLORREF previous_ = 0;
};
