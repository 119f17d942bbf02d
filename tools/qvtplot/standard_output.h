// Standard output of every command, checked: a write or the final flush that fails (a full
// disk, a closed pipe, /dev/full) is reported on standard error and turns into a failure
// status, so a result that never arrived is not reported as success.
#pragma once

#include <cstddef>
#include <string_view>

// Writes the bytes to standard output; false when they could not all be written. A failure
// is remembered for finishStandardOutput.
bool writeStandardOutput(const void* bytes, std::size_t size);
inline bool writeStandardOutput(std::string_view text) { return writeStandardOutput(text.data(), text.size()); }

// Flushes standard output. True when it and every write before it (through this file or any
// other C or C++ stream on standard output) succeeded; otherwise writes one line
// "qvtplot: cannot write to standard output: REASON" to standard error, once, and is false.
bool finishStandardOutput();
