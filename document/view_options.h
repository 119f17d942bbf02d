// The user's view options: how graphs are drawn beyond what their settings say. They belong to
// the user, not to a graph: kept in the preferences file, never in a graph file. Everything off
// is the classic look.
#pragma once

inline constexpr int minimumCurveWidth = 1;
inline constexpr int maximumCurveWidth = 3;

struct ViewOptions {
    bool curveColours = false;  // each curve its own colour, and the texts naming it too
    bool smoothLines = false;   // curves and markers anti-aliased
    int curveWidth = 1;         // curve pens on the screen, minimumCurveWidth to maximumCurveWidth
    bool lightGrid = false;     // grid lines light grey
    // Not one of the user's choices, and never in the preferences file: the exports to vector
    // files set it, so that curves keep their places between the pixels.
    bool finePoints = false;

    bool operator==(const ViewOptions&) const = default;
};
