// What every wrong use of qvtplot gives: exit status 2, nothing on standard output, and one line
// on standard error that begins with "qvtplot: ".
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/tool_run.h"

// The arguments, each quoted, as a failed check names them.
inline std::string quotedArguments(const std::vector<std::string>& args) {
    std::string shown;
    for (const auto& a : args) shown += "'" + a + "' ";
    return shown;
}

inline void expectUsageError(const ToolRun& run, const std::string& shown) {
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err.rfind("qvtplot: ", 0), 0u) << shown << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << run.err;
}
