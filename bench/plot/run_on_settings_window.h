// The main of the drawing benchmarks: Qt's offscreen platform, the settings window as the
// program starts, and message boxes recorded instead of shown, so an evaluation error cannot
// stop a run.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/settings_window.h"

inline int runBenchmarksOnSettingsWindow(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    HWND window = createSettingsWindow();
    testing_hooks::enableMessageBoxHook(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindow(window);
    return 0;
}
