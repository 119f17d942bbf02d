// A main window of the program for each test, on Qt's offscreen platform, with message boxes
// and file dialogs recorded instead of shown.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "document/command_ids.h"
#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/qt/windows/window_handles.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "shell/graph/graph_window.h"
#include "shell/help/help_windows.h"
#include "shell/main/main_window.h"
#include "shell/window_classes.h"

namespace shelltest {

inline HINSTANCE instance() {
    static const HINSTANCE handle = [] {
        HINSTANCE module = GetModuleHandleA(nullptr);
        registerWindowClasses(module);
        return module;
    }();
    return handle;
}

// Lets queued events (paints, posted messages) run for a moment.
inline void pump(int milliseconds = 20) {
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (clock.elapsed() < milliseconds);
}

// Runs the message loop until the quit message arrives and returns its code; gives -1 when no
// quit message comes within five seconds.
inline int waitForQuit() {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { PostQuitMessage(-1); });
    guard.start(5000);
    MSG message = {};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

inline std::string textOf(HWND window) {
    char buffer[4096] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

inline void command(HWND window, int id, int code = 0) {
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, code), 0);
}

// What the client area of a window shows once it has painted whatever was invalid.
inline QImage clientImage(HWND window) {
    UpdateWindow(window);
    const QString path = QDir::temp().filePath(QStringLiteral("qvt-shell-test-%1.png").arg(QCoreApplication::applicationPid()));
    if (!testing_hooks::saveWindowImage(window, path.toLocal8Bit().constData())) {
        return QImage();
    }
    QImage image(path);
    QFile::remove(path);
    return image.convertToFormat(QImage::Format_RGB32);
}

inline int countPixels(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) & 0xffffffu) == (colour & 0xffffffu);
        }
    }
    return count;
}

inline bool plotEnabled() {
    return IsWindowEnabled(plotButtonHandle()) != 0;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_hooks::enableMessageBoxHook(true);
        testing_hooks::clearRecordedMessageBoxes();
        // A file command never opens a real dialog here: unscripted dialogs are cancelled.
        testing_hooks::enableFileDialogHook(true);
        errorReported = 0;
        rangeWarningShown = 0;
        timeSaved[0] = '\0';
        mainWindow = createMainWindow(instance());
        ASSERT_NE(mainWindow, nullptr);
        // The switches are program-wide; an earlier test may have left them changed.
        setAngleUnit(0);
        setGridLines(0);
        setYAutoScale(0);
        setGraphType(GraphType::Linear);
        timeSaved[0] = '\0';
        ShowWindow(mainWindow, SW_SHOWNORMAL);
        UpdateWindow(mainWindow);
    }

    void TearDown() override {
        if (IsWindow(mainWindow)) {
            DestroyWindow(mainWindow);
            EXPECT_EQ(waitForQuit(), 0);
        }
        testing_hooks::enableMessageBoxHook(false);
        testing_hooks::enableFileDialogHook(false);
    }

    // Plot, and let the new graph window paint.
    HWND plot() {
        command(mainWindow, ID_PLOT);
        HWND graph = graphWindowHandle();
        if (graph != nullptr) {
            UpdateWindow(graph);
        }
        return graphWindowHandle();
    }

    void setField(SettingField field, const char* text) {
        SetWindowTextA(settingControl(field), text);
    }

    HWND mainWindow = nullptr;
};

}  // namespace shelltest
