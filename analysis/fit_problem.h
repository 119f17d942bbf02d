// What a fit of the comparison model to the data is made of: the x-y points of the main text
// (in data mode), the comparison function as the model, and the parameters to fit with their
// start values (the fields as they stand).
#pragma once

#include <string>
#include <vector>

#include "plot/plot_settings.h"

// The parameters a model can be fitted over, in the order they are listed.
enum class FitParameter { K2, K3, K4, K };
inline constexpr FitParameter allFitParameters[] = {FitParameter::K2, FitParameter::K3, FitParameter::K4,
                                                    FitParameter::K};

const char* fitParameterName(FitParameter parameter);  // "k2", "k3", "k4", "k"
// The parameter of that name ("k2", "k3", "k4", "k"); false for any other text.
bool fitParameterNamed(const std::string& name, FitParameter& parameter);

// The parameters a function text reads (k also through its other names z and Z), in list order.
std::vector<FitParameter> parametersUsedBy(const char* text);

// What the user asks for. No parameters: those the model uses; set 0: every data set.
struct FitRequest {
    std::vector<FitParameter> parameters;
    bool parametersGiven = false;
    int set = 0;  // 1 for the first data set
};

// The values of k, k2, k3, k4 a model is evaluated with.
struct ParameterValues {
    double k = 0, k2 = 0, k3 = 0, k4 = 0;
    double& operator[](FitParameter p) { return p == FitParameter::K2 ? k2 : p == FitParameter::K3 ? k3 : p == FitParameter::K4 ? k4 : k; }
    double operator[](FitParameter p) const { return p == FitParameter::K2 ? k2 : p == FitParameter::K3 ? k3 : p == FitParameter::K4 ? k4 : k; }
};

struct FitProblem {
    std::string model;  // one function text, as the evaluator reads it
    int angleUnit = 0;
    ParameterValues start;  // every parameter's value; those fitted start from theirs
    std::vector<FitParameter> parameters;
    std::vector<double> x, y;
    int sets = 0;  // how many data sets the main text holds
};

// Why a fit cannot be set up: the graph has nothing to fit (no data, no model), or the request
// does not fit the graph (a parameter it cannot take, a set that does not exist).
enum class FitRefusal { None, NoData, NoModel, BadRequest };

// The problem the settings and the request make; the refusal and a sentence saying why
// otherwise. The settings are those drawGraph reads (readPlotSettings).
FitRefusal prepareFit(const PlotSettings& settings, const FitRequest& request, FitProblem& problem, std::string& why);

// How many data sets the settings' main text holds; 0 when it is not data.
int dataSetCount(const PlotSettings& settings);
