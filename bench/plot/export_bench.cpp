// Image export at 1280 x 960: the default graph and 34 function curves written as PNG (drawn
// on the image DC), SVG and PDF, and a window-sized picture encoded and written as PNG (what
// Save Image As does with the window's pixels). Files go to a temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/export_dc.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "tests/support/settings_window.h"

namespace {

// Image size of the exports in pixels, and the outer size, frame included, of the window in
// saveWindowPixels.
constexpr int width = 1280, height = 960;
// Borrowed from main, whose local directory outlives the benchmark runs; null until main sets it,
// so the benchmarks can only run after that.
QTemporaryDir* folder = nullptr;

void set(SettingField field, const std::string& text) { SetWindowTextA(settingControl(field), text.c_str()); }

void defaultGraph() {
    resetDefault(nullptr);
    // Clears an error left by an earlier benchmark, since the flag is shared by the whole process.
    errorReported = 0;
}

void thirtyFourFunctions() {
    defaultGraph();
    std::string text = "f";
    const char* shapes[] = {"sin(x)", "cos(x)*k2", "x^2/10", "x^3/100", "exp(x/5)", "sqrt(x+10)", "abs(x)-5"};
    // Shape and offset cycle with periods 7 and 5, so pairs would first repeat at i = 35 and the
    // 34 curves all differ: i = 0 adds "=sin(x)+0", i = 8 adds "=cos(x)*k2+3".
    for (int i = 0; i < 34; ++i) text += "=" + std::string(shapes[i % 7]) + "+" + std::to_string(i % 5);
    set(SettingField::FunctionText, text);
}

// The settings are filled in once, untimed; each timed iteration then covers the whole export,
// from creating the DC to writing the file, and reuses the same path.
void exportGraph(benchmark::State& state, void (*graph)(), int format, const char* name) {
    graph();
    const std::string path = (folder->path() + "/" + name).toStdString();
    for (auto _ : state) {
        HDC dc = CreateExportDCA(format, path.c_str(), width, height);
        drawGraph(dc, width, height, false);
        // SkipWithError marks the run as failed but does not leave the loop body, so the DC is
        // still deleted below.
        if (!FinishExportDC(dc)) state.SkipWithError("write failed");
        DeleteDC(dc);
    }
}

LRESULT CALLBACK graphProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    drawGraph(dc, client.right, client.bottom, false);
    EndPaint(window, &paint);
    return 0;
}

// The window's pixels: a graph window painted once; each run encodes and writes its image.
void saveWindowPixels(benchmark::State& state) {
    thirtyFourFunctions();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = graphProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ExportBenchGraph";
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "ExportBenchGraph", "", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, width, height,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    // Paints at once instead of waiting for a message loop, so the drawing is finished before
    // timing starts and only the saving is measured. The functions must already be set by then.
    UpdateWindow(window);
    const std::string path = (folder->path() + "/window.png").toStdString();
    for (auto _ : state) {
        if (!SaveWindowImageA(window, path.c_str())) state.SkipWithError("write failed");
    }
    DestroyWindow(window);
}

}  // namespace

BENCHMARK_CAPTURE(exportGraph, png_default_graph, defaultGraph, EXPORT_PNG, "a.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportGraph, svg_default_graph, defaultGraph, EXPORT_SVG, "a.svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportGraph, pdf_default_graph, defaultGraph, EXPORT_PDF, "a.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportGraph, png_functions_34, thirtyFourFunctions, EXPORT_PNG, "b.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportGraph, svg_functions_34, thirtyFourFunctions, EXPORT_SVG, "b.svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportGraph, pdf_functions_34, thirtyFourFunctions, EXPORT_PDF, "b.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK(saveWindowPixels)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The final 0 keeps a platform already chosen in the environment. QApplication reads the
    // variable when constructed, so this comes first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    // The graph setters write into this window's controls, so it must exist before any benchmark
    // runs.
    HWND window = createSettingsWindow();
    testing_hooks::enableMessageBoxHook(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindow(window);
    return 0;
}
