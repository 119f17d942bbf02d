// The view options of render on the command line: --colours, --smooth, --line-width N and
// --light-grid, the choices of the graph window's View menu. The user's preferences file is
// not read, so a render depends on its command line alone.
#pragma once

#include <string>

#include "document/view_options.h"

// Reads the view option at argv[i] (and its value, moving i past it). False when argv[i] is
// no view option; true when it is one, with problem set when it is wrong.
bool readViewArgument(int argc, char** argv, int& i, ViewOptions& view, bool& widthGiven, std::string& problem);
