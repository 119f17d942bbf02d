#pragma once

#include "tools/qvtplot/command_line.h"

// qvtplot fit: the comparison model of each graph file fitted to its data by least squares;
// the parameters with their standard errors and the fit's statistics as a table or as JSON.
int runFit(const CommandLine& line);
