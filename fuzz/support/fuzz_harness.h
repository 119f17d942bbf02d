// What the fuzzers that draw share: how a harness fails, the check of the recorder after a
// drawing, a time budget for one drawing, the hidden program they run in, and a scratch folder
// for the files they read.
#pragma once

#include <QApplication>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "document/graph_settings.h"
#include "document/setting_controls.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "tests/support/settings_window.h"

namespace fuzz_harness {

// The name that starts every failure line; each harness sets it in LLVMFuzzerInitialize.
inline const char* harnessName = "fuzz";

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", harnessName, what.c_str());
    std::abort();
}

// After a drawing on the recorder: every pen and font released, no call with a bad handle,
// and the entry pen selected again.
inline void checkRecorder(HDC dc) {
    for (const std::string& name : testing_hooks::undeletedGdiObjects(dc)) fail("not released: " + name);
    for (const std::string& problem : testing_hooks::gdiProblems(dc)) fail("GDI misuse: " + problem);
    if (testing_hooks::selectedPenName(dc) != "BLACK_PEN") fail("entry pen not selected again");
}

// A drawing costs items x sweep steps x 1000 evaluations, so a long text with a thousand sweep
// steps draws for minutes by design. While a DrawingBudget lives, a watchdog thread stops the
// drawing once the budget has passed, the way a domain error stops it: it sets errorReported,
// which the driver looks at after every sample. The fuzzer thus sees the largest inputs start
// and stop, through the same return path as an evaluation error, instead of calling them hangs.
// (The store races with the driver's plain reads of the flag; each read follows a call into the
// evaluator, so the driver sees it at its next sample.)
class DrawingBudget {
public:
    static constexpr std::chrono::milliseconds perDrawing{4000};

    DrawingBudget() {
        Watchdog& dog = watchdog();
        std::lock_guard<std::mutex> lock(dog.mutex);
        dog.deadline = std::chrono::steady_clock::now() + perDrawing;
        dog.armed = true;
        dog.wake.notify_one();
    }
    ~DrawingBudget() {
        Watchdog& dog = watchdog();
        std::lock_guard<std::mutex> lock(dog.mutex);
        dog.armed = false;
        dog.wake.notify_one();
    }
    DrawingBudget(const DrawingBudget&) = delete;
    DrawingBudget& operator=(const DrawingBudget&) = delete;

private:
    struct Watchdog {
        std::mutex mutex;
        std::condition_variable wake;
        bool armed = false;
        std::chrono::steady_clock::time_point deadline;

        void run() {
            std::unique_lock<std::mutex> lock(mutex);
            for (;;) {
                if (!armed) {
                    wake.wait(lock);
                } else if (wake.wait_until(lock, deadline) == std::cv_status::timeout && armed &&
                           std::chrono::steady_clock::now() >= deadline) {
                    std::atomic_ref<int>(errorReported).store(1, std::memory_order_relaxed);
                    armed = false;
                }
            }
        }
    };
    // Made once and never destroyed: its thread waits to the end of the process.
    static Watchdog& watchdog() {
        static Watchdog* dog = [] {
            auto* made = new Watchdog;
            std::thread([made] { made->run(); }).detach();
            return made;
        }();
        return *dog;
    }
};

// The settings drawn onto a fresh recorder of the given size, as a paint draws them, within the
// drawing budget, and the recorder checked; errorReported is left clear for the next input.
inline void drawOnRecorder(int width, int height, int dpi, bool printing) {
    errorReported = 0;
    rangeWarningShown = 0;
    testing_hooks::RecorderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.dpi = dpi;
    HDC recorder = testing_hooks::createRecorderDC(settings);
    {
        DrawingBudget budget;
        drawGraph(recorder, width, height, printing);
    }
    checkRecorder(recorder);
    testing_hooks::deleteRecorderDC(recorder);
    errorReported = 0;
}

// Every setting control at its start text and every switch off, with a linear graph: the
// settings as the program starts them, before each input.
inline void startSettings() {
    constexpr int fieldCount = static_cast<int>(SettingField::ComparisonText) + 1;
    setGraphType(GraphType::Linear);
    for (int field = 0; field < fieldCount; ++field)
        SetWindowTextA(settingControl(static_cast<SettingField>(field)), defaultSettingText(static_cast<SettingField>(field)));
    setAngleUnit(0);
    setGridLines(0);
    setYAutoScale(0);
}

// The fuzzer's bytes as the file NAME, for the reader under test to open.
inline void writeFile(const std::string& name, const unsigned char* data, std::size_t size) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) fail("cannot write " + name);
    if (size > 0 && std::fwrite(data, 1, size, file) != size) fail("cannot write " + name);
    std::fclose(file);
}

// Qt on the offscreen platform, the hidden settings window, and message boxes recorded instead
// of shown. Returns the window.
inline HWND startHiddenProgram(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication application(*argc, *argv);
    HWND window = createSettingsWindow();
    if (window == nullptr) fail("no window");
    testing_hooks::enableMessageBoxHook(true);
    return window;
}

// A fresh folder, in memory where the system has one (every save flushes its file to the disk),
// removed at exit together with the files named, which the harness writes into it.
inline std::string makeScratchFolder(const char* prefix, std::vector<std::string> fileNames) {
    static std::string folder;
    static std::vector<std::string> names;
    std::string inMemory = std::string("/dev/shm/") + prefix + "-XXXXXX";
    std::string onDisk = std::string("/tmp/") + prefix + "-XXXXXX";
    char* made = mkdtemp(inMemory.data());
    if (made == nullptr) made = mkdtemp(onDisk.data());
    if (made == nullptr) fail("no scratch folder");
    folder = made;
    names = std::move(fileNames);
    std::atexit([] {
        for (const std::string& name : names) unlink((folder + "/" + name).c_str());
        rmdir(folder.c_str());
    });
    return folder;
}

}  // namespace fuzz_harness
