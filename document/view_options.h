// The user's view options: how graphs are drawn beyond what their settings say. They belong to
// the user, not to a graph: kept in the preferences file, never in a graph file. Everything off
// is the classic look.
#pragma once

inline constexpr int minimumCurveWidth = 1;
inline constexpr int maximumCurveWidth = 3;

// What the analysis adds to a drawing: the slope and the running integral of every function
// curve, a tangent, a shaded area. Not the user's lasting choices: never in the preferences
// file. Curves are counted as the analysis lists them: the main text's non-empty items at
// every sweep step, then the comparison text's, from 0.
struct CurveAnalysisView {
    bool derivatives = false;  // each curve's slope, dashed in its colour
    bool integrals = false;    // each curve's integral from the frame's left edge, dash-dotted
    int tangentCurve = -1;     // the tangent to this curve at tangentX; -1 none
    double tangentX = 0;
    int areaCurve = -1;        // the area between this curve and y = 0 from areaFrom to areaTo
    double areaFrom = 0;
    double areaTo = 0;

    bool any() const { return derivatives || integrals || tangentCurve >= 0 || areaCurve >= 0; }
    bool operator==(const CurveAnalysisView&) const = default;
};

struct ViewOptions {
    bool curveColours = false;  // each curve its own colour, and the texts naming it too
    bool smoothLines = false;   // curves and markers anti-aliased
    int curveWidth = 1;         // curve pens on the screen, minimumCurveWidth to maximumCurveWidth
    bool lightGrid = false;     // grid lines light grey
    bool exactCurves = false;   // function curves drawn from what they do over each pixel column
    // Not one of the user's choices, and never in the preferences file: the exports to vector
    // files set it, so that curves keep their places between the pixels.
    bool finePoints = false;
    CurveAnalysisView analysis;  // set by the graph window and render, never saved

    // Any of the user's choices away from the classic look: curves are then cut where they
    // cross the frame instead of running along its edge.
    bool anyChosen() const {
        return curveColours || smoothLines || curveWidth > minimumCurveWidth || lightGrid || exactCurves;
    }

    bool operator==(const ViewOptions&) const = default;
};
