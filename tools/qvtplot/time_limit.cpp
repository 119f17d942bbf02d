#include "tools/qvtplot/time_limit.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "tools/qvtplot/command_line.h"
#include "tools/qvtplot/standard_output.h"

namespace {
// Past the limit, work that passes no checkpoint gets this long before the process ends.
constexpr std::chrono::milliseconds graceAfterLimit{1000};

// The message, formatted without allocating (the limit's thread may print it while the main
// thread holds the allocator's locks).
void writeStopped(double seconds) {
    char text[160];
    int length = std::snprintf(text, sizeof text,
                               "qvtplot: stopped: the time limit of %g s passed; nothing written\n", seconds);
    if (length > 0) {
        ssize_t ignored = ::write(STDERR_FILENO, text, static_cast<size_t>(length));
        (void)ignored;
    }
}
}  // namespace

TimeLimit::TimeLimit(double seconds) : seconds_(seconds) {
    if (seconds_ > 0) thread_ = std::thread([this] { run(); });
}

TimeLimit::~TimeLimit() { finish(); }

void TimeLimit::run() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds_);
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_until(lock, deadline, [this] { return finished_; })) return;
    watch_.stopRequested.store(true);
    if (wake_.wait_for(lock, graceAfterLimit, [this] { return finished_; })) return;
    // Still busy outside the curve loops: nothing more will be written, and what is being
    // written is let finish.
    wake_.wait(lock, [this] { return finished_ || !writing_; });
    if (finished_) return;
    writeStopped(seconds_);
    ::_exit(exitTimeLimit);
}

bool TimeLimit::beginWriting() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (passed()) return false;
    writing_ = true;
    return true;
}

void TimeLimit::endWriting() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        writing_ = false;
    }
    wake_.notify_all();
}

void TimeLimit::finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TimeLimit::printStopped() const { writeStopped(seconds_); }

int writeGatheredOutput(TimeLimit& limit, const std::string& output) {
    if (!limit.beginWriting()) {
        limit.finish();
        limit.printStopped();
        return exitTimeLimit;
    }
    const bool written = writeStandardOutput(output);
    limit.endWriting();
    return written ? exitOk : exitNotWritten;
}
