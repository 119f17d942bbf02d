#pragma once

#include "tools/qvtplot/command_line.h"

// Reads the graph file into a main window that is never shown, draws it onto the output the
// command line names and writes it; returns the exit status.
int runRender(const CommandLine& line);
