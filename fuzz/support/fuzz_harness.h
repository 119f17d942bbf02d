// What the fuzzers that draw share: how a harness fails, the check of the recorder after a
// drawing, a time budget for one drawing, the hidden program they run in, and a scratch folder
// for the files they read.
#pragma once

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "document/graph_settings.h"
#include "document/setting_controls.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "plot/drawing_watch.h"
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
// steps draws for minutes by design. While a DrawingBudget lives, the drawing runs under a
// drawing watch whose report asks it to stop once the budget has passed, as Escape in the graph
// window and render's --time-limit do: the fuzzer sees the largest inputs start and stop
// through the program's own stop path instead of calling them hangs.
class DrawingBudget {
public:
    static constexpr std::chrono::milliseconds perDrawing{4000};

    DrawingBudget() : deadline(std::chrono::steady_clock::now() + perDrawing), scope(watch) {
        watch.context = this;
        watch.report = [](DrawingWatch& open) {
            auto* budget = static_cast<DrawingBudget*>(open.context);
            if (std::chrono::steady_clock::now() >= budget->deadline) open.stopRequested = true;
        };
    }
    DrawingBudget(const DrawingBudget&) = delete;
    DrawingBudget& operator=(const DrawingBudget&) = delete;

private:
    std::chrono::steady_clock::time_point deadline;
    DrawingWatch watch;
    DrawingWatchScope scope;
};

// The settings drawn onto a fresh recorder of the given size, as a paint draws them, within the
// drawing budget, and the recorder checked; errorReported is left clear for the next input.
inline void drawOnRecorder(int width, int height, int dpi, bool printing, const ViewOptions& view = ViewOptions{}) {
    errorReported = 0;
    rangeWarningShown = 0;
    testing_hooks::RecorderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.dpi = dpi;
    HDC recorder = testing_hooks::createRecorderDC(settings);
    {
        DrawingBudget budget;
        drawGraph(recorder, width, height, printing, view, nullptr);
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

// Ends an input as the program's event loop would between two events: what was posted runs,
// and the widgets of windows destroyed meanwhile are deleted. DestroyWindow leaves a widget to
// deleteLater, which only an event loop carries out, and a harness never runs one: without
// this every input's scratch and replaced windows would stay until the process ends. Then the
// widgets alive must be no more than after the first input, so a widget that an input leaves
// behind is a finding rather than a slow climb to the memory limit.
inline void finishInput() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    static const qsizetype widgetsAfterFirstInput = QApplication::allWidgets().size();
    const qsizetype alive = QApplication::allWidgets().size();
    if (alive > widgetsAfterFirstInput)
        fail(std::to_string(alive - widgetsAfterFirstInput) + " widgets more than after the first input");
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
