// Graphs of a few function texts for the analysis tests, and comparisons to closed forms.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/graph_curves.h"
#include "analysis/points_of_interest.h"

inline AnalysisGraph graphOf(const std::vector<std::string>& texts, int degrees = 0) {
    AnalysisGraph graph;
    graph.angleUnit = degrees;
    for (const std::string& text : texts) graph.curves.push_back(GraphCurve{text, false, false, 0, text});
    return graph;
}

inline const AnalysisRange minusTenToTen{-10, 10, false};

// Within tolerance relative to the expected value, or absolute where it is below 1 in size.
inline ::testing::AssertionResult closeTo(double actual, double expected, double tolerance) {
    double allowed = tolerance * std::fmax(1.0, std::fabs(expected));
    if (std::fabs(actual - expected) <= allowed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << allowed << " of " << expected;
}

inline std::vector<double> xsOf(const std::vector<PointXY>& points) {
    std::vector<double> xs;
    for (const PointXY& p : points) xs.push_back(p.x);
    return xs;
}

// The features of a graph of one curve.
inline CurveFeatures featuresOf(const std::string& text, AnalysisRange range = minusTenToTen, int degrees = 0) {
    GraphPoints points;
    findGraphPoints(graphOf({text}, degrees), range, points);
    return points.curves.at(0);
}

inline void expectXs(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance,
                     const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what << ::testing::PrintToString(actual);
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_TRUE(closeTo(actual[i], expected[i], tolerance)) << what << " #" << i;
}
