// make_examples as it is run by hand: the example graph files are written into the folder given,
// and a folder whose paths do not fit a graph file name is refused, never cut to fit.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/tools/tool_run.h"

namespace {

int entriesIn(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return -1;
    int count = 0;
    while (dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
    closedir(dir);
    return count;
}

class MakeExamples : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qvt_make_examples_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string dir;
};

TEST_F(MakeExamples, WritesEachExampleIntoTheFolder) {
    const ToolRun run = runProgram(MAKE_EXAMPLES_PATH, {dir}, "", {{"DISPLAY", "WAYLAND_DISPLAY"}, {}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(dir + "/swept_family.qvt\n"), std::string::npos) << run.out;
    EXPECT_GT(entriesIn(dir), 1);
    EXPECT_EQ(readWholeFile(dir + "/swept_family.qvt").rfind("File Type: Quorvantigraph$\r\n", 0), 0u);
}

TEST_F(MakeExamples, AFolderTooLongForAGraphFileNameIsRefused) {
    // Three levels of 200 characters: every file path in it is longer than 511 bytes.
    std::string folder = dir;
    for (char letter : {'a', 'b', 'c'}) {
        folder += "/" + std::string(200, letter);
        ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    }
    const ToolRun run = runProgram(MAKE_EXAMPLES_PATH, {folder}, "", {{"DISPLAY", "WAYLAND_DISPLAY"}, {}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(" is too long: a graph file name holds at most 511 characters."), std::string::npos)
        << run.err;
    EXPECT_TRUE(run.out.empty()) << "nothing reported as written: " << run.out;
    EXPECT_EQ(entriesIn(folder), 0);
    EXPECT_EQ(entriesIn(dir + "/" + std::string(200, 'a') + "/" + std::string(200, 'b')), 1) << "nor beside it";
}

}  // namespace
