// TEXT from the command line, or all of standard input for "-".
#pragma once

#include <string>

std::string readInputText(const std::string& argument);
