// The monkey: random user events for the real program on an X display of its own, from a seeded
// generator, while a second connection pings the main window to see that the program answers.
// File dialogs and print dialogs are only ever cancelled (Escape, then the close box), so the
// program writes no file that the monkey chose; message boxes are answered as a user would.
//
// Usage: qvt_monkey --pid PID --window MAIN_WINDOW --events N [--seed S] [--pause-ms MS]
//                   [--answer-limit-ms MS] [--results FILE] [--reached FILE]
// --reached: what was reached (menu items, Ctrl+drags, Escapes in long drawings), read at the
// start when the file is there and written at the end, so the counts cover every session of a run.
// Exit status: 0 every event sent, the program answered within the limit, and its memory at the
// end is within twice its memory at the start of the measure (at rest, after a look at every
// window and the first tenth of the events); 1 a failure (it says which); 2 bad usage;
// 3 the program was ended by its own File, Exit (the monkey answered the question): the results
// file says how many events were sent, and the caller may start it again for the rest.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/monkey/monkey_events.h"
#include "tests/e2e/monkey/x_display.h"

extern char** environ;

namespace {

using namespace monkey;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Resident memory of the process in kB, or -1 when it is gone.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content;
    if (!std::getline(stat, content)) return false;
    const size_t end = content.rfind(')');
    return end != std::string::npos && end + 2 < content.size() && content[end + 2] != 'Z' && content[end + 2] != 'X';
}

// The environment for xdotool: ours under a UTF-8 locale, since xdotool reads the text it types
// as multibyte characters of its locale, and under the C locale the non-ASCII titles ("Preis in
// €", "温度") fail to type.
std::vector<std::string> xdotoolEnvironment() {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        if (entry.rfind("LC_", 0) == 0 || entry.rfind("LANG=", 0) == 0 || entry.rfind("LANGUAGE=", 0) == 0) continue;
        environment.push_back(entry);
    }
    environment.push_back("LC_ALL=C.UTF-8");
    return environment;
}

// Runs xdotool with the arguments; a run that hangs is ended after 20 s.
bool xdotool(const std::vector<std::string>& arguments) {
    static std::vector<std::string> environment = xdotoolEnvironment();
    std::vector<char*> argv;
    std::string name = "xdotool";
    argv.push_back(name.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdotool", nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    const long long deadline = nowMs() + 20000;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (nowMs() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        sleepMs(2);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The dialogs that could read or write a file, or print: never answered but by cancelling.
// ("Open File", "Open CSV File", "Save File As", "Save Image As", "Save Points As", "Save Table
// As", "Print")
bool isFileOrPrintDialog(const std::string& name) {
    return name.rfind("Open ", 0) == 0 || name.rfind("Save ", 0) == 0 || name.find("Print") != std::string::npos ||
           name.find("Folder") != std::string::npos;
}

constexpr char exitQuestionTitle[] = "Quorvant-SaveFile?";

struct Look {
    Scene scene;
    bool mainShown = false;
    std::vector<TopWindow> fileDialogs;
    std::optional<TopWindow> exitQuestion;
};

Look look(Display& display, std::uint32_t mainId) {
    Look look;
    look.scene.screen = display.screen();
    for (const TopWindow& window : display.topWindows()) {
        if (window.rect.width <= 3 || window.rect.height <= 3) continue;  // the toolkit's helper windows
        if (window.id == mainId) {
            look.scene.main = window;
            look.mainShown = true;
        } else if (window.overrideRedirect) {
            look.scene.popups.push_back(window);
        } else if (window.name.rfind("Graph Window-", 0) == 0) {
            look.scene.graph = window;
            ++look.scene.graphCount;
        } else if (window.name.rfind("Instructions-", 0) == 0 || window.name.rfind("Function Instructions-", 0) == 0 ||
                   window.name.rfind("Points of Interest-", 0) == 0 || window.name.rfind("Table of Values-", 0) == 0 ||
                   window.name.rfind("Fit Comparison to Data-", 0) == 0) {
            look.scene.helps.push_back(window);
        } else if (window.name == exitQuestionTitle) {
            look.exitQuestion = window;
        } else if (isFileOrPrintDialog(window.name)) {
            look.fileDialogs.push_back(window);
        } else {
            look.scene.boxes.push_back(window);
        }
    }
    return look;
}

struct Options {
    pid_t pid = 0;
    std::uint32_t window = 0;
    int events = 0;
    std::uint32_t seed = 1;
    int pauseMs = 10;
    int answerLimitMs = 5000;
    std::string results;
    std::string reached;  // the counts of what was reached, carried from one session to the next
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--pid") options.pid = static_cast<pid_t>(std::atol(value));
        else if (flag == "--window") options.window = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 0));
        else if (flag == "--events") options.events = std::atoi(value);
        else if (flag == "--seed") options.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 0));
        else if (flag == "--pause-ms") options.pauseMs = std::atoi(value);
        else if (flag == "--answer-limit-ms") options.answerLimitMs = std::atoi(value);
        else if (flag == "--results") options.results = value;
        else if (flag == "--reached") options.reached = value;
        else return false;
    }
    return argc % 2 == 1 && options.pid > 0 && options.window != 0 && options.events >= 0;
}

class Monkey {
public:
    explicit Monkey(const Options& options) : options(options), generator(options.seed), ping(options.window, 250) {
        std::ifstream earlier(options.reached);
        std::string line;
        while (std::getline(earlier, line)) {
            const size_t first = line.find('\t'), second = line.rfind('\t');
            if (first == std::string::npos || second == first) continue;
            reached[line.substr(0, first)] = {std::atoi(line.c_str() + first + 1), std::atoi(line.c_str() + second + 1)};
        }
    }

    int run() {
        const long long started = nowMs();
        startUpKb = residentKb(options.pid);
        if (int status = warmUp()) {
            ping.stop();
            return status;
        }
        startKb = residentKb(options.pid);
        std::printf("monkey: seed %u, %d events, program %d at %ld kB after its start, %ld kB after a look at every window\n",
                    options.seed, options.events, static_cast<int>(options.pid), startUpKb, startKb);
        int status = 0;
        const int warmUpEvents = options.events / 10;
        for (sent = 0; sent < options.events && status == 0;) {
            status = step();
            if (status == 0 && warmUpEvents > 0 && sent == warmUpEvents && !measuredAfterWarmUp) {
                // The allocator of the sanitized build spreads over size classes for a while
                // before it reuses what was freed; the measure starts once the first tenth of
                // the events has been through, at rest as at the end.
                measuredAfterWarmUp = true;
                status = atRest();
                startKb = residentKb(options.pid);
                std::printf("monkey: %ld kB at rest after the first %d events: the start of the measure\n", startKb, sent);
            }
            if (sent > 0 && sent % 500 == 0 && status == 0 && lastReported != sent) {
                lastReported = sent;
                std::printf("monkey: %d events, %lld s, %ld kB, longest unanswered %d ms\n", sent,
                            (nowMs() - started) / 1000, residentKb(options.pid), ping.longestUnansweredMs());
                std::fflush(stdout);
            }
        }
        if (status == 0) status = settle();
        seconds = (nowMs() - started) / 1000.0;
        endKb = residentKb(options.pid);
        ping.stop();
        if (status == 0 && endKb > 2 * startKb) status = failure("memory grew from " + std::to_string(startKb) + " kB to " + std::to_string(endKb) + " kB");
        report(status);
        return status;
    }

private:
    int failure(const std::string& what) {
        std::printf("monkey: FAIL after %d events (last: %s): %s\n", sent, lastEvent.c_str(), what.c_str());
        return 1;
    }

    int checkProgram() {
        if (!running(options.pid)) return failure("the program ended");
        const int silent = ping.longestUnansweredMs();
        if (silent > options.answerLimitMs) return failure("the program did not answer for " + std::to_string(silent) + " ms");
        return 0;
    }

    // One event, or one step out of a file dialog or of the exit question.
    int step() {
        if (int status = checkProgram()) return status;
        Look now = look(display, options.window);
        if (now.exitQuestion) {
            // Only File, Exit asks this, and the program ends whatever the answer: No writes nothing.
            display.focus(now.exitQuestion->id);
            xdotool({"key", "n"});
            for (int i = 0; i < 200 && running(options.pid); ++i) sleepMs(50);
            std::printf("monkey: the program was ended by File, Exit after %d events (last: %s)\n", sent, lastEvent.c_str());
            return running(options.pid) ? failure("the program did not end after No to the exit question") : 3;
        }
        if (!now.mainShown) {
            sleepMs(100);
            if (++missingMain > 50) return failure("the main window is not on the screen");
            return 0;
        }
        missingMain = 0;
        if (now.scene.graphCount > 1 && ++sightings["two graph windows"] == 1) {
            std::printf("monkey: two graph windows on the screen after these events:\n");
            for (const std::string& line : recent) std::printf("monkey:   %s\n", line.c_str());
        }
        if (!now.fileDialogs.empty()) {
            if (++stepsWithoutEvent > 200) return failure("a file or print dialog could not be cancelled: \"" + now.fileDialogs.back().name + "\"");
            // A message box may have come up over the dialog (a repaint behind it): that one first.
            if (!now.scene.boxes.empty() && now.scene.boxes.back().stacking > now.fileDialogs.back().stacking) {
                carryOut(generator.answerBox(now.scene.boxes.back()));
                sleepMs(100);
            } else {
                cancel(now.fileDialogs.back());
            }
            return 0;
        }
        stepsWithoutEvent = 0;
        Event event = generator.next(now.scene);
        std::string line = std::to_string(sent) + ": " + event.kind;
        for (const TopWindow& box : now.scene.boxes) line += " [box \"" + box.name + "\"]";
        for (const TopWindow& dialog : now.fileDialogs) line += " [dialog \"" + dialog.name + "\"]";
        for (const Step& step : event.steps) {
            if (step.kind == Step::Kind::Close) line += " close " + std::to_string(step.window);
            for (const std::string& argument : step.xdotool) line += " " + argument;
        }
        if (verbose) std::printf("monkey: event %s\n", line.c_str());
        recent.push_back(line);
        if (recent.size() > 20) recent.pop_front();
        if (int status = carryOut(event)) return status;
        ++tally[event.kind];
        if (!event.reached.empty()) {
            const int way = event.kind == "walk" ? 0 : 1;
            ++reached[event.reached][way];
            // A walk to a submenu's item goes through its item in the context menu.
            for (const char* submenu : {"View", "Analysis"}) {
                if (way == 0 && event.reached.rfind(std::string(submenu) + " > ", 0) == 0) ++reached[std::string("Graph > ") + submenu][0];
            }
        }
        lastEvent = event.kind;
        ++sent;
        sleepMs(options.pauseMs);
        if (event.opensMenu) {
            for (int i = 0; i < 10; ++i) {
                Look after = look(display, options.window);
                if (!after.scene.popups.empty() || !after.fileDialogs.empty() || !after.scene.boxes.empty()) break;
                sleepMs(50);
            }
        }
        return 0;
    }

    // The steps of an event; a failure when text could not be typed (the program would never
    // see the texts the monkey means to try).
    int carryOut(const Event& event) {
        for (const Step& step : event.steps) {
            switch (step.kind) {
            case Step::Kind::Input:
                if (!xdotool(step.xdotool) && std::find(step.xdotool.begin(), step.xdotool.end(), "type") != step.xdotool.end()) {
                    std::string command;
                    for (const std::string& argument : step.xdotool) command += " " + argument;
                    return failure("typing failed: xdotool" + command);
                }
                break;
            case Step::Kind::Focus: display.focus(step.window); break;
            case Step::Kind::Front:
                display.raise(step.window);
                display.focus(step.window);
                break;
            case Step::Kind::FocusGraph:
                if (auto graph = look(display, options.window).scene.graph) display.focus(graph->id);
                break;
            case Step::Kind::Close: display.askToClose(step.window); break;
            }
        }
        return 0;
    }

    // Every kind of window once, closed again, before the memory at the start is taken: the
    // toolkit loads the file and print dialogs, the help texts and the fonts on first use, and
    // that one-time cost is not what the run is to measure.
    int warmUp() {
        const Rect main = look(display, options.window).scene.main.rect;
        // A title beyond ASCII, typed first: a run whose typing fails stops here.
        display.focus(options.window);
        if (!xdotool({"mousemove", std::to_string(main.x + 30), std::to_string(main.y + 19 + 38), "click", "--delay", "10", "1", "key", "ctrl+a",
                      "type", "--delay", "4", "--", "Preis in € 温度"})) {
            return failure("typing failed: xdotool could not type the title \"Preis in € 温度\"");
        }
        xdotool({"mousemove", std::to_string(main.x + 95), std::to_string(main.y + main.height - 22), "click", "--delay", "10", "1"});
        for (int i = 0; i < 50 && !look(display, options.window).scene.graph; ++i) sleepMs(100);
        for (const char* item : {"i", "f", "a", "p"}) {
            display.focus(options.window);
            xdotool({"key", std::string(item) == "i" || std::string(item) == "f" ? "alt+h" : "alt+f"});
            sleepMs(300);
            xdotool({"key", item});
            sleepMs(800);
            closeDialogsAndBoxes();
        }
        if (auto graph = look(display, options.window).scene.graph) {
            xdotool({"mousemove", std::to_string(graph->rect.x + graph->rect.width / 2),
                     std::to_string(graph->rect.y + graph->rect.height / 2), "click", "--delay", "10", "3"});
            sleepMs(300);
            closeDialogsAndBoxes();
        }
        Look now = look(display, options.window);
        if (now.scene.graph) display.askToClose(now.scene.graph->id);
        for (const TopWindow& help : now.scene.helps) display.askToClose(help.id);
        sleepMs(1000);
        dialogsCancelled = 0;
        cancelTries.clear();
        return 0;
    }

    // Escape for every menu and box, cancel for every dialog, the frontmost first, until none
    // is left.
    bool closeDialogsAndBoxes() {
        for (int round = 0; round < 60; ++round) {
            Look now = look(display, options.window);
            const TopWindow* front = nullptr;
            bool dialog = false;
            for (const auto* list : {&now.scene.popups, &now.scene.boxes, &now.fileDialogs}) {
                for (const TopWindow& window : *list) {
                    if (front == nullptr || window.stacking > front->stacking) {
                        front = &window;
                        dialog = list == &now.fileDialogs;
                    }
                }
            }
            if (front == nullptr) return true;
            if (dialog) {
                cancel(*front);
                continue;
            }
            // A box that Escape does not close gets the close box every third time.
            if (!front->overrideRedirect && ++escapeTries[front->id] % 3 == 0) {
                display.askToClose(front->id);
            } else {
                display.focus(front->overrideRedirect ? options.window : front->id);
                xdotool({"key", "Escape"});
            }
            sleepMs(200);
        }
        return false;
    }

    // Escape, and after a few tries the close box: a file or print dialog is always cancelled.
    void cancel(const TopWindow& dialog) {
        const int tries = ++cancelTries[dialog.id];
        if (tries == 1) ++dialogsCancelled;
        if (tries % 4 == 0) {
            display.askToClose(dialog.id);
        } else {
            display.focus(dialog.id);
            xdotool({"key", "Escape"});
        }
        sleepMs(tries < 3 ? 150 : 400);
    }

    int settle() {
        if (look(display, options.window).exitQuestion) return step();
        return atRest();
    }

    // Every menu, box and dialog closed, and the graph and help windows too (each Help command
    // opens one more window, which holds its own memory), then a moment for the program to
    // finish what is pending: the memory is measured at rest, with only the main window on the
    // screen, at the start of the measure and at its end alike.
    int atRest() {
        if (int status = checkProgram()) return status;
        bool closed = closeDialogsAndBoxes();
        for (int round = 0; closed && round < 10; ++round) {
            Look now = look(display, options.window);
            if (!now.scene.graph && now.scene.helps.empty()) break;
            if (now.scene.graph) display.askToClose(now.scene.graph->id);
            for (const TopWindow& help : now.scene.helps) display.askToClose(help.id);
            windowsClosedAtRest += static_cast<int>(now.scene.helps.size()) + now.scene.graphCount;
            sleepMs(500);
            closed = closeDialogsAndBoxes();
        }
        if (!closed) {
            std::string open;
            for (const TopWindow& window : look(display, options.window).scene.boxes) open += " \"" + window.name + "\"";
            return failure("a menu or box stayed open after 60 times Escape:" + open);
        }
        sleepMs(2000);
        return checkProgram();
    }

    void report(int status) {
        std::ostringstream kinds;
        for (const auto& [kind, count] : tally) kinds << " " << kind << "=" << count;
        for (const auto& [what, count] : sightings) kinds << "; seen " << count << " times: " << what;
        std::printf("monkey: %s: %d events in %.0f s; memory %ld kB after start-up, %ld kB at the start of the measure, "
                    "%ld kB at the end (%.2fx); longest unanswered %d ms over %d pings; %d file or print dialogs cancelled; "
                    "%d graph and help windows closed to measure at rest;%s\n",
                    status == 0 ? "PASS" : status == 3 ? "ENDED" : "FAIL", sent, seconds, startUpKb, startKb, endKb,
                    startKb > 0 ? static_cast<double>(endKb) / startKb : 0.0, ping.longestUnansweredMs(), ping.answered(),
                    dialogsCancelled, windowsClosedAtRest, kinds.str().c_str());
        reportReached();
        if (!options.results.empty()) {
            std::ofstream out(options.results);
            out << "sent=" << sent << "\nseconds=" << seconds << "\nstart_up_kb=" << startUpKb << "\nstart_kb=" << startKb << "\nend_kb=" << endKb
                << "\nlongest_unanswered_ms=" << ping.longestUnansweredMs() << "\n";
        }
    }

    // How often the run reached each menu item (by a walk with the keys + by a click), and the
    // Ctrl+drags and Escapes in long drawings; a few items to a line.
    void reportReached() {
        std::vector<std::string> parts;
        std::vector<std::string> names = everyMenuItem();
        for (const auto& [name, counts] : reached) {
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
        int never = 0;
        for (const std::string& name : names) {
            const auto found = reached.find(name);
            const int walks = found == reached.end() ? 0 : found->second[0];
            const int others = found == reached.end() ? 0 : found->second[1];
            if (walks + others == 0) ++never;
            parts.push_back(name + " " + std::to_string(walks) + "+" + std::to_string(others));
        }
        std::printf("monkey: reached%s (by keys+by clicks or else), %d never:\n",
                    options.reached.empty() ? "" : " in every session so far", never);
        for (size_t i = 0; i < parts.size(); i += 4) {
            std::string line;
            for (size_t j = i; j < std::min(parts.size(), i + 4); ++j) line += (j > i ? "; " : "") + parts[j];
            std::printf("monkey:   %s\n", line.c_str());
        }
        if (!options.reached.empty()) {
            std::ofstream out(options.reached);
            for (const auto& [name, counts] : reached) out << name << '\t' << counts[0] << '\t' << counts[1] << '\n';
        }
    }

    Options options;
    Display display;
    EventGenerator generator;
    PingMonitor ping;
    std::map<std::string, int> tally;
    std::map<std::string, std::array<int, 2>> reached;  // by a walk, by anything else
    std::map<std::uint32_t, int> cancelTries, escapeTries;
    std::string lastEvent = "none";
    const bool verbose = std::getenv("QVT_MONKEY_VERBOSE") != nullptr;
    std::map<std::string, int> sightings;
    std::deque<std::string> recent;  // the last events, for a report
    int stepsWithoutEvent = 0, windowsClosedAtRest = 0;
    bool measuredAfterWarmUp = false;
    int sent = 0, lastReported = 0, missingMain = 0, dialogsCancelled = 0;
    long startUpKb = 0, startKb = 0, endKb = 0;
    double seconds = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s --pid PID --window MAIN_WINDOW --events N [--seed S] [--pause-ms MS] "
                             "[--answer-limit-ms MS] [--results FILE] [--reached FILE]\n", argv[0]);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        Monkey monkey(options);
        return monkey.run();
    } catch (const std::exception& error) {
        std::printf("monkey: FAIL: %s\n", error.what());
        return 1;
    }
}
