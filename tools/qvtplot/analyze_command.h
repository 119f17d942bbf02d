#pragma once

#include "tools/qvtplot/command_line.h"

// qvtplot analyze: the roots, turns and intersections of a graph's curves, and the values,
// slopes and areas asked for, as a table or as JSON on standard output.
int runAnalyze(const CommandLine& line);
