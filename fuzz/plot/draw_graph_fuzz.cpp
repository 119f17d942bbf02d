// Feeds arbitrary settings to the whole plot driver: the bytes become the switches, the size of
// the drawing area and the texts of the edit controls, then drawGraph draws onto the recording
// DC (or, now and then, onto an image DC that paints with Qt). What must hold: no crash, hang
// or access out of bounds anywhere in reading the settings, preprocessing, scaling, sampling
// and data reading; and on the recorder, every pen and font the drawing made is released, no
// GDI call gets a bad handle, and the entry pen is selected again, on every return.
//
// Input: three header bytes, then fields separated by "|" (missing fields keep their start
// texts):
//   byte 0   bits 0-1 graph type, 2 degrees, 3 grid lines, 4 Y auto scale, 5 printing,
//            6 image DC instead of the recorder, 7 a 600 dpi device
//   byte 1   width / 5, byte 2 height / 4 (both plus one); a 600 dpi recorder is four times
//            as large, a printer page
//   fields   function text | comparison text | X min | X max | X steps | Y min | Y max |
//            Y steps | parameter min | parameter max | parameter steps | k2 | k3 | k4 |
//            main title | X title | Y title | time stamp | analysis
//   analysis (optional, so older seeds draw as they did): its first byte's bits 0-3 turn on
//            the derivative curves, the integral curves, a tangent and an area, bit 4 curve
//            colours, bit 5 smooth lines, bit 6 exact curves; then "X1,X2,N" (decimals, N a
//            whole number): the tangent at X1 and the area from X1 to X2 on curve N
// Every field is fed whole, the parameter steps too: a drawing of a thousand sweep steps over a
// long text, which costs minutes by design, is stopped by the harness's drawing budget through
// the drawing watch, which also puts the stopped drawing's return path under test.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/graph_settings.h"
#include "document/number_fields.h"
#include "document/setting_controls.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "fuzz/support/fuzz_harness.h"
#include "tests/support/settings_window.h"

namespace {

constexpr SettingField fieldOrder[] = {
    SettingField::FunctionText, SettingField::ComparisonText, SettingField::XMin, SettingField::XMax,
    SettingField::XSteps, SettingField::YMin, SettingField::YMax, SettingField::YSteps,
    SettingField::ParmMin, SettingField::ParmMax, SettingField::ParmSteps, SettingField::K2,
    SettingField::K3, SettingField::K4, SettingField::MainTitle, SettingField::XAxisTitle,
    SettingField::YAxisTitle,
};
constexpr int fieldCount = sizeof fieldOrder / sizeof fieldOrder[0];

HWND mainWindow = nullptr;

std::vector<std::string> splitFields(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '|') fields.emplace_back();
        else fields.back() += static_cast<char>(data[i]);
    }
    return fields;
}

// The analysis field: flags, then "X1,X2,N".
ViewOptions analysisView(const std::string& field) {
    ViewOptions view;
    if (field.empty()) return view;
    const unsigned flags = static_cast<unsigned char>(field[0]);
    std::vector<std::string> parts(1);
    for (std::size_t i = 1; i < field.size(); ++i) {
        if (field[i] == ',') parts.emplace_back();
        else parts.back() += field[i];
    }
    parts.resize(3);
    const double x1 = readDecimal(parts[0].c_str()), x2 = readDecimal(parts[1].c_str());
    const int curve = std::atoi(parts[2].c_str());
    view.analysis.derivatives = flags & 1;
    view.analysis.integrals = (flags >> 1) & 1;
    if ((flags >> 2) & 1) {
        view.analysis.tangentCurve = curve;
        view.analysis.tangentX = x1;
    }
    if ((flags >> 3) & 1) {
        view.analysis.areaCurve = curve;
        view.analysis.areaFrom = x1;
        view.analysis.areaTo = x2;
    }
    view.curveColours = (flags >> 4) & 1;
    view.smoothLines = (flags >> 5) & 1;
    view.exactCurves = (flags >> 6) & 1;
    return view;
}

}  // namespace

// Qt and fontconfig keep their font caches to the end of the process, which the leak checker
// would report after every run; memory errors are still caught.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_harness::harnessName = "draw_graph_fuzz";
    mainWindow = fuzz_harness::startHiddenProgram(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t flags = data[0];
    const bool imageDC = (flags >> 6) & 1;
    const bool highResolution = flags >> 7;
    const int scale = highResolution && !imageDC ? 4 : 1;  // images that large would only be slow
    const int width = 1 + data[1] * 5 * scale;
    const int height = 1 + data[2] * 4 * scale;
    std::vector<std::string> fields = splitFields(data + 3, size - 3);

    // The switches first: a logarithmic graph type rewrites the steps fields.
    setGraphType(static_cast<GraphType>(flags & 3));
    setAngleUnit((flags >> 2) & 1);
    setGridLines((flags >> 3) & 1);
    setYAutoScale((flags >> 4) & 1);
    for (int i = 0; i < fieldCount; ++i) {
        std::string text = i < static_cast<int>(fields.size()) ? fields[i] : defaultSettingText(fieldOrder[i]);
        SetWindowTextA(settingControl(fieldOrder[i]), text.c_str());
    }
    std::snprintf(timeSaved, sizeof timeSaved, "%s", fields.size() > fieldCount ? fields[fieldCount].c_str() : "");

    const ViewOptions view = analysisView(fields.size() > fieldCount + 1 ? fields[fieldCount + 1] : std::string());

    errorReported = 0;
    rangeWarningShown = 0;
    const bool printing = (flags >> 5) & 1;
    const int dpi = highResolution ? 600 : 96;
    if (imageDC) {
        HDC image = testing_hooks::createImageDC(width, height, dpi);
        {
            fuzz_harness::DrawingBudget budget;
            drawGraph(image, width, height, printing, view, nullptr);
        }
        testing_hooks::deleteImageDC(image);
    } else {
        fuzz_harness::drawOnRecorder(width, height, dpi, printing, view);
    }

    errorReported = 0;
    testing_hooks::clearRecordedMessageBoxes();
    fuzz_harness::finishInput();
    return 0;
}
