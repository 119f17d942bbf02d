// The names the file commands work with, kept while the program runs: the graph file that Save
// writes, and the file-name buffers of the graph and CSV file dialogs.
#pragma once

constexpr int fileNameSize = 512;  // each buffer holds at most 511 characters and a zero

extern char currentFilePath[fileNameSize];  // empty at start and after Reset Default
extern char graphDialogName[fileNameSize];  // empty at start; the name last chosen in a graph dialog
extern char csvDialogName[fileNameSize];    // "*.csv" at start; the CSV file last chosen
