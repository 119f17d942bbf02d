// Preparing the text of the function or data input for the plot driver.
#pragma once

#include <cstddef>
#include <string>

// Removes comments ({...}, /*...*/, // up to the next carriage return), then expands the
// "sym"/"define" macros in two passes, in place.
void preprocessInput(std::string& text);

// Whether preprocessInput would leave at most `limit` characters, found without building a text
// much longer than the input or the limit: a macro that multiplies a large text is measured in
// the time of reading it. (A first pass that grows past four times that size counts as too long,
// even where its second pass would have dropped the result again.)
bool preprocessedLengthFits(std::string text, std::size_t limit);

// Removes white space except line feeds and {...} comments, in place. Returns true (data input)
// when no "=" remains; otherwise keeps only what follows the first "=" and returns false.
bool extractFunctionText(std::string& text);

// The two steps of preprocessInput, for callers and tests that need one alone.
void removeComments(std::string& text);
void expandMacros(std::string& text);
