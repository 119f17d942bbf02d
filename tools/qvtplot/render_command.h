#pragma once

#include "tools/qvtplot/command_line.h"

// Reads the graph file into a main window that is never shown, draws it onto the output the
// command line names and writes it; returns the exit status.
// With --out-dir, every graph file in turn; the status is then 0 when all were written and 1
// when any was not.
int runRender(const CommandLine& line);

// Ends the process that rendered with this status at once, once standard output is flushed:
// nothing is left to tear down that the system does not free by itself.
[[noreturn]] void endRenderProcess(int status);
