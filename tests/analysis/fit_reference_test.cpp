// The certified reference problems of nonlinear regression, each a graph file with the data in
// data mode and the model as the comparison function, from both published starts: the fit must
// reach the certified parameters, standard errors and residual sum of squares to at least six
// significant digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/fit_problem.h"
#include "analysis/least_squares_fit.h"
#include "document/graph_file.h"
#include "platform/testing.h"
#include "plot/plot_settings.h"
#include "tests/support/settings_window_test.h"

namespace {

struct Certified {
    const char* name;
    double value;
    double error;
};

struct ReferenceProblem {
    const char* file;  // fit_reference/FILE_start1.qvt and FILE_start2.qvt
    std::vector<Certified> parameters;
    double rss;
};

// Certified to 11 significant digits (the values, their standard deviations and RSS).
const std::vector<ReferenceProblem> referenceProblems = {
    {"misra1a", {{"k2", 238.94212918, 2.7070075241}, {"k3", 0.00055015643181, 7.2668688436e-06}}, 0.12455138894},
    {"chwirut2", {{"k2", 0.16657666537, 0.03830328681}, {"k3", 0.0051653291286, 0.00066621605126}, {"k4", 0.012150007096, 0.0015304234767}}, 513.04802941},
    {"chwirut1", {{"k2", 0.1902781837, 0.021938557035}, {"k3", 0.0061314004477, 0.00034500025051}, {"k4", 0.010530908399, 0.00079281847748}}, 2384.4771393},
    {"misra1b", {{"k2", 337.99746163, 3.1643950207}, {"k3", 0.00039039091287, 4.2547321834e-06}}, 0.075464681533},
    {"misra1d", {{"k2", 437.36970754, 3.6489174345}, {"k3", 0.00030227324449, 2.9334354479e-06}}, 0.056419295283},
    {"mgh09", {{"k2", 0.19280693458, 0.011435312227}, {"k3", 0.19128232873, 0.19633220911}, {"k4", 0.12305650693, 0.080842031232}, {"k", 0.13606233068, 0.090025542308}}, 0.00030750560385},
    {"boxbod", {{"k2", 213.80940889, 12.354515176}, {"k3", 0.54723748542, 0.10455993237}}, 1168.0088766},
    {"eckerle4", {{"k2", 1.5543827178, 0.015408051163}, {"k3", 4.0888321754, 0.046803020753}, {"k4", 451.54121844, 0.046800518816}}, 0.0014635887487},
    {"rat43", {{"k2", 699.6415127, 16.302297817}, {"k3", 5.2771253025, 2.0828735829}, {"k4", 0.75962938329, 0.19566123451}, {"k", 1.2792483859, 0.68761936385}}, 8786.404908},
    {"bennett5", {{"k2", -2523.5058043, 297.15175411}, {"k3", 46.736564644, 1.2448871856}, {"k4", 0.93218483193, 0.020272299378}}, 0.00052404744073},
    {"misra1c", {{"k2", 636.42725809, 4.6638326572}, {"k3", 0.00020813627256, 1.7728423155e-06}}, 0.040966836971},
    {"danwood", {{"k2", 0.76886226176, 0.01828197386}, {"k3", 3.8604055871, 0.051726610913}}, 0.0043173084083},
    {"roszman1", {{"k2", 0.20196866396, 0.019172666023}, {"k3", -6.1953516256e-06, 3.2058931691e-06}, {"k4", 1204.4556708, 74.050983057}, {"k", -181.34269537, 49.573513849}}, 0.00049484847331},
    {"rat42", {{"k2", 72.462237576, 1.7340283401}, {"k3", 2.6180768402, 0.088295217536}, {"k4", 0.067359200066, 0.0034465663377}}, 8.0565229338},
    {"mgh10", {{"k2", 0.005609636471, 0.00015687892471}, {"k3", 6181.3463463, 23.309021107}, {"k4", 345.22363462, 0.78486103508}}, 87.945855171},
};

// Significant digits in which actual agrees with expected: -log10 of the relative difference,
// 15 for an exact match.
double digitsOfAgreement(double actual, double expected) {
    const double relative = std::fabs(actual - expected) / std::fabs(expected);
    return relative == 0 ? 15 : std::min(15.0, -std::log10(relative));
}

using FitReferenceTest = SettingsWindowTest;

TEST_F(FitReferenceTest, EveryProblemReachesTheCertifiedValuesFromBothStarts) {
    for (const ReferenceProblem& reference : referenceProblems) {
        for (int start = 1; start <= 2; ++start) {
            const std::string file = std::string(QVT_FIT_REFERENCE_DIR) + "/" + reference.file + "_start" + std::to_string(start) + ".qvt";
            SCOPED_TRACE(file);
            ASSERT_EQ(readGraphFile(window, file.c_str()), GraphFileOutcome::Read);
            PlotSettings settings;
            readPlotSettings(settings);
            FitProblem problem;
            std::string why;
            ASSERT_EQ(prepareFit(settings, FitRequest{}, problem, why), FitRefusal::None) << why;
            ASSERT_EQ(problem.parameters.size(), reference.parameters.size()) << "the parameters the model uses";

            const FitResult result = fitLeastSquares(problem);
            ASSERT_EQ(result.stop, FitStop::Converged) << fitStopName(result.stop) << ": " << result.reason;
            ASSERT_TRUE(result.errorsKnown());
            double worstValue = 15, worstError = 15;
            for (size_t j = 0; j < reference.parameters.size(); ++j) {
                const Certified& c = reference.parameters[j];
                EXPECT_STREQ(fitParameterName(result.parameters[j].parameter), c.name);
                worstValue = std::min(worstValue, digitsOfAgreement(result.parameters[j].value, c.value));
                worstError = std::min(worstError, digitsOfAgreement(result.parameters[j].error, c.error));
            }
            for (size_t i = 0; i < result.correlation.size(); ++i) {
                for (size_t j = 0; j < i; ++j) EXPECT_EQ(result.correlation[i][j], result.correlation[j][i]) << i << ", " << j;
            }
            const double rssDigits = digitsOfAgreement(result.rss, reference.rss);
            std::printf("%-9s start %d: %2d iterations; digits agreeing: values %.1f, errors %.1f, RSS %.1f\n",
                        reference.file, start, result.iterations, worstValue, worstError, rssDigits);
            EXPECT_GE(worstValue, 6.0);
            EXPECT_GE(worstError, 6.0);
            EXPECT_GE(rssDigits, 6.0);
            EXPECT_EQ(result.points, static_cast<int>(problem.x.size()));
            EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty()) << "a fit shows no message";
        }
    }
}

}  // namespace
