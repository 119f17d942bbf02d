// qvtplot render in batch use: renders of one graph file side by side never keep each other out,
// and an output name that is not a plain file (a pipe, a folder, a link to a device) is refused
// with nothing replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/tool_run.h"

namespace {

const ToolEnvironment noDisplay{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}};

// A graph file as the program saves it, its function text after a comment of `padding`
// characters, so that reading it takes a little while.
std::string graphFileText(size_t padding) {
    const std::string function = "{" + std::string(padding, 'c') + "}Function=x^2-10";
    const char* const values[] = {"X-Y Graph", "Y-Axis", "-10", "10", "4", "X-Axis", "-10", "10", "4", "0", "0",
                                  "0", "0", "0", "0"};
    const char* const keys[] = {"Main Title: ", "Y-Axis Title: ", "Y-Min Value: ", "Y-Max Value: ", "Y-Steps: ",
                                "X-Axis Title: ", "X-Min Value: ", "X-Max Value: ", "X-Steps: ",
                                "Parm-Min Value: ", "Parm-Max Value: ", "Parm-Steps: ", "k2: ", "k3: ", "k4: "};
    std::string text = "File Type: Quorvantigraph$\r\n";
    for (int i = 0; i < 15; ++i) text += std::string(keys[i]) + values[i] + "$\r\n";
    text += "Function/Data: " + function + "$\r\nComp. Function: $\r\nDegrees/Radians: Radians$\r\n"
            "Gridlines: Grid Lines Off$\r\nAuto Scale: Y Auto Scale OFF$\r\n Graph Type: Linear$\r\nTime Saved: $\r\n";
    return text;
}

class BatchRender : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qvt_batch_render_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        graph = dir + "/graph.qvt";
        std::ofstream(graph, std::ios::binary) << graphFileText(60000);
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string dir, graph;
};

// Two renders of the same file at once, again and again: each reads it and writes its picture.
// (The shared lock is what lets them; the exclusive one of a save still keeps a reader waiting.)
TEST_F(BatchRender, RendersOfOneFileSideBySideAllSucceed) {
    constexpr int pairs = 24;
    int failures = 0;
    std::string firstFailure;
    for (int pair = 0; pair < pairs; ++pair) {
        ToolRun runs[2];
        std::thread others[2];
        for (int i = 0; i < 2; ++i) {
            const std::string out = dir + "/out" + std::to_string(i) + ".svg";
            others[i] = std::thread([&runs, i, out, this] {
                runs[i] = runProgram(QVTPLOT_PATH, {"render", graph, "-o", out, "--size", "64x48"}, "", noDisplay);
            });
        }
        for (std::thread& t : others) t.join();
        for (const ToolRun& run : runs) {
            if (run.status == 0) continue;
            if (failures++ == 0) firstFailure = run.err;
        }
    }
    EXPECT_EQ(failures, 0) << "the first failure said: " << firstFailure;
}

TEST_F(BatchRender, AnOutputThatIsNotAPlainFileIsRefusedAndKept) {
    const std::string fifo = dir + "/pipe.png", folder = dir + "/folder.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(symlink("/dev/null", (dir + "/to-null.png").c_str()), 0);
    ASSERT_EQ(symlink("pipe.png", (dir + "/to-pipe.svg").c_str()), 0);
    struct stat nullBefore {};
    ASSERT_EQ(stat("/dev/null", &nullBefore), 0);
    ASSERT_EQ(symlink("pipe.png", (dir + "/to-pipe.pdf").c_str()), 0);
    struct Case {
        const char* what;
        std::string output;
        mode_t kind;  // what lstat finds there afterwards
    } cases[] = {
        {"PNG into a pipe", fifo, S_IFIFO},
        {"PNG into a folder", folder, S_IFDIR},
        {"PNG through a link to /dev/null", dir + "/to-null.png", S_IFLNK},
        {"SVG through a link to a pipe", dir + "/to-pipe.svg", S_IFLNK},
        {"PDF through a link to a pipe", dir + "/to-pipe.pdf", S_IFLNK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = runProgram(QVTPLOT_PATH, {"render", graph, "-o", c.output}, "", noDisplay);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
        struct stat after {};
        ASSERT_EQ(lstat(c.output.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, c.kind);
    }
    struct stat pipeAfter {};
    ASSERT_EQ(lstat(fifo.c_str(), &pipeAfter), 0);
    EXPECT_TRUE(S_ISFIFO(pipeAfter.st_mode)) << "the links' pipe is still a pipe";
    struct stat nullAfter {};
    ASSERT_EQ(stat("/dev/null", &nullAfter), 0);
    EXPECT_TRUE(S_ISCHR(nullAfter.st_mode));
    EXPECT_EQ(nullAfter.st_rdev, nullBefore.st_rdev);
    std::string left;
    for (const char* name : {"/.pipe.png.saving", "/.folder.png.saving", "/.to-null.png.saving"})
        if (access((dir + name).c_str(), F_OK) == 0) left += name;
    EXPECT_EQ(left, "") << "no temporary file is left";
}

}  // namespace
