// Where render --out-dir writes each graph file: DIR/NAME.FORMAT, NAME being the file's own
// name without its folder and its ".qvt".
#pragma once

#include <optional>
#include <string>
#include <vector>

// The file's name without its folder (after the last '/' or '\\') and a final ".qvt" (in any case); the whole name when
// nothing would be left.
std::string outputNameOf(const std::string& graphFile);

// The first NAME that two of the files share; none when every NAME is its own.
std::optional<std::string> firstRepeatedOutputName(const std::vector<std::string>& graphFiles);

// DIR/NAME.EXTENSION for the graph file.
std::string outputPathIn(const std::string& directory, const std::string& graphFile, const char* extension);
