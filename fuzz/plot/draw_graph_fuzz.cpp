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
//            main title | X title | Y title | time stamp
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

    errorReported = 0;
    rangeWarningShown = 0;
    const bool printing = (flags >> 5) & 1;
    const int dpi = highResolution ? 600 : 96;
    if (imageDC) {
        HDC image = testing_hooks::createImageDC(width, height, dpi);
        {
            fuzz_harness::DrawingBudget budget;
            drawGraph(image, width, height, printing);
        }
        testing_hooks::deleteImageDC(image);
    } else {
        fuzz_harness::drawOnRecorder(width, height, dpi, printing);
    }

    errorReported = 0;
    testing_hooks::clearRecordedMessageBoxes();
    QCoreApplication::processEvents();
    return 0;
}
