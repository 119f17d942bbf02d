// TEXT from the command line, or all of standard input for "-".
#pragma once

#include <string>

// The text of the argument, or for "-" all of standard input. False when standard input
// could not be read (a folder, a closed descriptor, a read error): a line on standard error
// says why, and the text is not to be used.
bool readInputText(const std::string& argument, std::string& text);
