// make_examples: writes the example graph files of examples/ as the program saves them. The
// settings are entered into a main window that is never shown, the way a user enters them
// (switches and graph types chosen by their commands, texts typed into the fields), and each
// graph is written by the program's own Save.
//
//   make_examples FOLDER     writes FOLDER/swept_family.qvt, ... (the folder must exist)
#include <cstdio>
#include <string>
#include <vector>

#include "document/command_ids.h"
#include "document/file_names.h"
#include "document/file_texts.h"
#include "document/graph_file.h"
#include "document/graph_settings.h"
#include "platform/win32.h"
#include "tools/qvtplot/hidden_main_window.h"

namespace {

struct FieldText {
    SettingField field;
    const char* text;
};

struct Example {
    const char* fileName;
    std::vector<FieldText> texts;
    int graphTypeCommand = ID_GRAPH_LINEAR;
    bool gridLinesOn = false;
};

const std::vector<Example> examples = {
    {"swept_family.qvt",
     {{SettingField::MainTitle, "Powers of x, swept in k"},
      {SettingField::XMin, "0"}, {SettingField::XMax, "2"},
      {SettingField::YMin, "0"}, {SettingField::YMax, "4"},
      {SettingField::ParmMin, "0.5"}, {SettingField::ParmMax, "3"}, {SettingField::ParmSteps, "6"},
      {SettingField::FunctionText, "Family=x^k"}}},
    {"data_with_comparison.qvt",
     {{SettingField::MainTitle, "Two drops of a ball and the free-fall model"},
      {SettingField::XAxisTitle, "Time in s"}, {SettingField::YAxisTitle, "Distance fallen in m"},
      {SettingField::XMin, "0"}, {SettingField::XMax, "1.5"},
      {SettingField::YMin, "0"}, {SettingField::YMax, "12"}, {SettingField::XSteps, "6"},
      {SettingField::FunctionText,
       "0,0\r\n0.25,0.33\r\n0.5,1.19\r\n0.75,2.81\r\n1,4.86\r\n1.25,7.72\r\n1.5,11.1\r\n"
       "@\r\n0.1,0.06\r\n0.35,0.58\r\n0.6,1.8\r\n0.85,3.49\r\n1.1,5.98\r\n1.35,8.86"},
      {SettingField::ComparisonText, "Model=9.81/2*x^2"}},
     ID_GRAPH_LINEAR, true},
    {"log_log.qvt",
     {{SettingField::MainTitle, "Power laws on log-log axes"},
      {SettingField::XMin, "0.1"}, {SettingField::XMax, "10"},
      {SettingField::YMin, "0.01"}, {SettingField::YMax, "100"},
      {SettingField::FunctionText, "square=x^2\r\nthree halves=x^1.5\r\nroot=sqrt(x)"},
      {SettingField::ComparisonText, "linear=x"}},
     ID_GRAPH_LOG_LOG, true},
    {"jacobi_elliptic.qvt",
     {{SettingField::MainTitle, "Jacobian elliptic functions sn, cn and dn"},
      {SettingField::XMin, "0"}, {SettingField::XMax, "12"},
      {SettingField::YMin, "-1.25"}, {SettingField::YMax, "1.25"}, {SettingField::YSteps, "5"},
      {SettingField::XSteps, "6"}, {SettingField::K2, "0.8"},
      {SettingField::FunctionText, "sn=sn(x,k2)\r\ncn=cn(x,k2)\r\ndn=dn(x,k2)"}},
     ID_GRAPH_LINEAR, true},
};

bool writeExample(HWND mainWindow, const std::string& folder, const Example& example) {
    // Reset Default chooses degrees and keeps the grid lines and the graph type as they were.
    SendMessageA(mainWindow, WM_COMMAND, ID_RESET_DEFAULT, 0);
    SendMessageA(mainWindow, WM_COMMAND, ID_ANGLE, 0);
    if ((gridLines != 0) != example.gridLinesOn) SendMessageA(mainWindow, WM_COMMAND, ID_GRID, 0);
    // The graph type first: a logarithmic type sets its steps fields, which the texts may change.
    SendMessageA(mainWindow, WM_COMMAND, example.graphTypeCommand, 0);
    for (const FieldText& entry : example.texts) SetWindowTextA(settingControl(entry.field), entry.text);
    const std::string path = folder + "/" + example.fileName;
    // A path cut to fit would save somewhere else: refuse it.
    if (path.size() >= sizeof currentFilePath) {
        const std::string text = nameTooLongPrefix + path + nameTooLongSuffix;
        MessageBoxA(nullptr, text.c_str(), saveErrorTitle, MB_OK);
        return false;
    }
    std::snprintf(currentFilePath, sizeof currentFilePath, "%s", path.c_str());
    return saveGraphFileReporting();
}

int printMessage(HWND, LPCSTR text, LPCSTR caption, UINT) {
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return IDOK;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_examples FOLDER\n", stderr);
        return 2;
    }
    routeMessageBoxes(printMessage);
    static char programName[] = "make_examples";
    static char* arguments[] = {programName, nullptr};
    HWND mainWindow = createHiddenMainWindow(initPlatformWithoutDisplay(1, arguments));
    if (mainWindow == nullptr) return 1;
    for (const Example& example : examples) {
        if (!writeExample(mainWindow, argv[1], example)) return 1;
        std::printf("%s/%s\n", argv[1], example.fileName);
    }
    return 0;
}
