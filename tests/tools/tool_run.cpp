/*
 * Runs a program as a child process with its standard streams tied to files in a fresh temporary
 * folder, waits for it to end, then reads the captured files back into the result. Since files
 * rather than pipes carry the streams, a child that prints a lot cannot block on a full pipe while
 * the parent sits in waitpid.
 */
#include "tests/tools/tool_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// The '=' must come right after the name, so unsetting PATH drops "PATH=/bin" but keeps "PATHS=x".
bool isUnset(const std::string& entry, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=') {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

ToolRun runProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& input, const ToolEnvironment& environment, const ToolStreams& streams) {
    char dir[] = "/tmp/qvt_tool_run_XXXXXX";
    if (!mkdtemp(dir)) return {};
    const std::string in = std::string(dir) + "/in", out = std::string(dir) + "/out",
                      err = std::string(dir) + "/err";
    // The unnamed stream closes at the end of this statement, so the input is written out before
    // the child opens it.
    std::ofstream(in, std::ios::binary) << input;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string inputFrom = streams.inputFrom.empty() ? in : streams.inputFrom;
    posix_spawn_file_actions_addopen(&actions, 0, inputFrom.c_str(), O_RDONLY, 0);
    // A target named in outputTo is opened without O_CREAT, so it must exist already; the capture
    // file is then not made and run.out stays empty.
    if (streams.outputTo.empty())
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    else
        posix_spawn_file_actions_addopen(&actions, 1, streams.outputTo.c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> argStore = {program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    // These pointers lead into the strings of argStore, which must not grow from here on.
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        if (!isUnset(*e, environment.unset)) envStore.push_back(*e);
    }
    envStore.insert(envStore.end(), environment.set.begin(), environment.set.end());
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    ToolRun run;
    pid_t pid;
    // The program is taken as a path, with no PATH search; when the spawn fails, status keeps its
    // -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = readWholeFile(out);
    run.err = readWholeFile(err);
    // The files go first because rmdir removes only an empty folder.
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    rmdir(dir);
    return run;
}
