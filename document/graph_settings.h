// The graph settings: the text fields live in the main window's edit controls, the switches in
// variables mirrored by button captions and labels. There is no other copy; readers read the
// controls at the moment they need a value.
#pragma once

#include <cstddef>
#include <string>

#include "document/file_names.h"
#include "platform/win32.h"

enum class GraphType { Linear = 0, LogY = 1, LogX = 2, LogLog = 3 };

enum class SettingField {
    MainTitle, YAxisTitle, YMin, YMax, YSteps, XAxisTitle, XMin, XMax, XSteps,
    ParmMin, ParmMax, ParmSteps, K2, K3, K4, FunctionText, ComparisonText
};

// The function or data input (after preprocessing) and the comparison text hold at most this many
// characters: the plot driver refuses a longer one, and the graph file reader refuses a file with
// one.
constexpr size_t inputTextLimit = 65535;
// Whether both texts, as their controls hold them, are within inputTextLimit.
bool inputTextsFit(const std::string& functionText, const std::string& comparisonText);

// The captions and labels that show the switches; the graph file stores these texts.
constexpr const char* radiansCaption = "Radians";
constexpr const char* degreesCaption = "Degrees";
constexpr const char* gridOffCaption = "Grid Lines Off";
constexpr const char* gridOnCaption = "Grid Lines On";
constexpr const char* autoScaleOffCaption = "Y Auto Scale OFF";
constexpr const char* autoScaleOnCaption = "Y Auto Scale ON";
constexpr const char* linearTypeLabel = " Graph Type: Linear";
constexpr const char* logYTypeLabel = " Graph Type: LogY (Semi)";
constexpr const char* logXTypeLabel = " Graph Type: LogX";
constexpr const char* logLogTypeLabel = " Graph Type: Log-Log";
constexpr const char* yStepsLabelText = " Number Y Steps";
constexpr const char* xStepsLabelText = " Number X Steps";
constexpr const char* labelsPerDecadeLabelText = " Labels/Decade";
constexpr const char* mainWindowCaption = "Quorvantigraph-2.25";

extern int angleUnit;    // 0 radians, 1 degrees
extern int gridLines;    // 0 off, 1 on
extern int yAutoScale;   // 0 off, 1 on
extern GraphType graphType;
extern char timeSaved[64];
// currentFilePath lives with the other file names (document/file_names.h).

// Creates the 39 child controls of the main window in their table order, at their positions,
// with their start texts, styles and IDs, and keeps their handles. The shell calls it on
// WM_CREATE; tests call it under a hidden window.
void createSettingControls(HWND parent, HINSTANCE instance, int clientWidth, int clientHeight);

HWND settingControl(SettingField field);  // the edit control of a field
HWND plotButtonHandle();
HWND angleButtonHandle();
HWND gridButtonHandle();
HWND autoScaleButtonHandle();
HWND graphTypeLabelHandle();
HWND yStepsLabelHandle();
HWND xStepsLabelHandle();
HWND functionLabelHandle();  // " Function or Data Input", moved on resize

// The current text of a field's control, and its value read as a decimal (atof) or a count (atoi).
std::string readSettingText(SettingField field);
double readDecimalSetting(SettingField field);
int readCountSetting(SettingField field);

void setAngleUnit(int degrees);     // variable and caption "Radians"/"Degrees"
void setGridLines(int on);          // "Grid Lines Off"/"Grid Lines On"
void setYAutoScale(int on);         // caption, and yMin/yMax disabled while on
void setGraphType(GraphType type);  // the three labels; the log types set their steps to "5"
int graphTypeCommand(GraphType type);  // the Graph Type menu item that chooses the type

// Degrees, the default texts (k2..k4 kept), the main window caption, auto scale off and
// currentFilePath emptied. The grid lines and the graph type stay as they are.
void resetDefault(HWND mainWindow);
