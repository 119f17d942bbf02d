#pragma once

#include "tools/qvtplot/command_line.h"

// Preprocesses the text as the plot does for its main input; returns the exit status.
int runPrep(const CommandLine& line);
