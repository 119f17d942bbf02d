#pragma once

#include "tools/qvtplot/command_line.h"

// Evaluates the text for every x value; returns the exit status.
int runEval(const CommandLine& line);
