// The two fixed texts of the help windows, one line per entry.
#pragma once

// User guide, drawn as plain text.
extern const char* const instructionsText[];
extern const int instructionsLineCount;

// Function reference; tab characters separate its columns.
extern const char* const functionsText[];
extern const int functionsLineCount;
