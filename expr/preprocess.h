// Preparing the text of the function or data input for the plot driver.
#pragma once

#include <string>

// Removes comments ({...}, /*...*/, // up to the next carriage return), then expands the
// "sym"/"define" macros in two passes, in place.
void preprocessInput(std::string& text);

// Removes white space except line feeds and {...} comments, in place. Returns true (data input)
// when no "=" remains; otherwise keeps only what follows the first "=" and returns false.
bool extractFunctionText(std::string& text);

// The two steps of preprocessInput, for callers and tests that need one alone.
void removeComments(std::string& text);
void expandMacros(std::string& text);
