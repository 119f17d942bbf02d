// --time-limit SECONDS: a deadline for the work of one command. Past it the drawing watch's
// stop flag is set (from a thread of the limit's own, so the next checkpoint of the curve
// loops sees it); the command then writes nothing more, says so on standard error and ends
// with exitTimeLimit. Work that passes no checkpoint (reading a file) is ended a moment later
// by the limit's thread itself, with the same message and status, though never while a
// result is being written, so no file is left half written.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "plot/drawing_watch.h"

// --time-limit takes more than 0 and at most this many seconds.
inline constexpr double maximumTimeLimitSeconds = 1e6;

class TimeLimit {
public:
    // seconds 0: no limit (the watch is never stopped).
    explicit TimeLimit(double seconds);
    ~TimeLimit();
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

    // The watch to open around the work; its stop flag is set once the limit has passed.
    DrawingWatch& watch() { return watch_; }
    bool passed() const { return watch_.stopRequested.load(); }
    // A result is about to be written: false when the limit has passed (write nothing then);
    // else the limit's thread leaves the process alone until endWriting.
    bool beginWriting();
    void endWriting();
    // The work has ended: stops the thread.
    void finish();
    // "qvtplot: stopped: the time limit of S s passed; nothing written" on standard error.
    void printStopped() const;

private:
    void run();

    double seconds_;
    DrawingWatch watch_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool finished_ = false;
    bool writing_ = false;
    std::thread thread_;
};

// What a command gathered, written to standard output unless the limit has passed, in which
// case nothing is written and the limit's message is printed: exitOk, exitTimeLimit or
// exitNotWritten.
int writeGatheredOutput(TimeLimit& limit, const std::string& output);
