// The analysis a graph window draws on its graph. The toggles of the Analysis submenu
// (Derivative Curves, Integral Curves, Tangent at Pointer, Area Under Curve) hold for every
// graph window until the program ends; they are not kept in the preferences file, so that a
// new session starts with the graph alone. Each window has its own tangent (where the pointer
// last touched a curve, so that a print or an image holds it) and its own shaded area (from
// a Ctrl+drag on the selected curve, until that selection ends).
#pragma once

#include <string>

#include "document/view_options.h"
#include "platform/win32.h"

struct AnalysisToggles {
    bool derivatives = false;
    bool integrals = false;
    bool tangent = false;
    bool area = false;
};

AnalysisToggles& analysisToggles();

struct GraphAnalysisMarks {
    // The tangent: a curve as the analysis counts them, and its x.
    int tangentCurve = -1;
    double tangentX = 0;
    bool tangentFollowing = false;  // the pointer is on that curve now: the readout gives the slope

    // The area under the selected curve, and what it was selected as.
    bool areaShown = false;
    int areaCurve = -1;
    std::string areaText;
    double areaK = 0;
    bool areaComparison = false;
    double areaFrom = 0, areaTo = 0;
    bool areaDefined = false;
    double areaValue = 0, areaError = 0;
};

struct GraphView;

// The view options the window's graph is drawn with, on the screen, on paper and in images:
// the user's, with the analysis of this window.
ViewOptions graphDrawingView(HWND window);

// The pointer moved to `at`: with Tangent at Pointer on and a curve within the snap distance,
// the tangent moves to the point the readout reads on it, and the window is drawn again.
void followTangent(HWND window, GraphView& view, POINT at);

// A Ctrl+drag from `from` to `to` (device columns) on the selected curve: the area between
// them, shaded at once; with finished, its value and error estimate are worked out too.
void dragArea(HWND window, GraphView& view, int fromColumn, int toColumn, bool finished);

// Takes away an area whose selection has ended (drawing the window again); true when the
// view still has its area.
bool keepAreaWithSelection(HWND window, GraphView& view);
void clearArea(HWND window, GraphView& view);

// "slope = ..." while the pointer is on the tangent's curve, else empty.
std::string tangentReadoutText(const GraphView& view);
// "area from 0 to 3 = -21" (with "± ERROR" where the estimate is not negligible, or
// "undefined"), else empty.
std::string areaReadoutText(const GraphView& view);
