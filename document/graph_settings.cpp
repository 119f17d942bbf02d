/*
 * Creates the setting controls, keeps their window handles, and reads or sets the settings through
 * them. createSettingControls has to run first, as it fills the handle table that the getters,
 * readers and setters go through. Field values stay in the edit controls and are fetched afresh at
 * each read, while a switch is held twice, as a variable and as a caption or label. The set
 * functions change both together, because the graph file writer saves the captions, not the
 * variables.
 */
#include "document/graph_settings.h"

#include "document/command_ids.h"

#include <vector>

#include "document/number_fields.h"
#include "document/setting_controls.h"
#include "expr/preprocess.h"

int angleUnit = 0;
int gridLines = 0;
int yAutoScale = 0;
GraphType graphType = GraphType::Linear;
// Written as the value of the graph file's last line; holds at most 63 characters and the closing
// zero.
char timeSaved[64] = {};

namespace {

// ComparisonText has to stay the last enumerator: its value 16 gives 17 slots here, and the graph
// file reader and writer loop up to it as well.
constexpr int fieldCount = static_cast<int>(SettingField::ComparisonText) + 1;

// Null marks a control that has not been created. A field's slot is its enumerator's value, so
// YMin is fields[2].
struct SettingHandles {
    HWND fields[fieldCount] = {};
    HWND plotButton = nullptr;
    HWND angleButton = nullptr;
    HWND gridButton = nullptr;
    HWND autoScaleButton = nullptr;
    HWND graphTypeLabel = nullptr;
    HWND yStepsLabel = nullptr;
    HWND xStepsLabel = nullptr;
    HWND functionLabel = nullptr;
};
SettingHandles handles;

// The role picks the slot, and spec.field is read for the Field role alone. Plain labels get no
// slot.
void keepHandle(const ControlSpec& spec, HWND control) {
    switch (spec.role) {
    case ControlRole::Label: break;
    case ControlRole::Field: handles.fields[static_cast<int>(spec.field)] = control; break;
    case ControlRole::PlotButton: handles.plotButton = control; break;
    case ControlRole::AngleButton: handles.angleButton = control; break;
    case ControlRole::GridButton: handles.gridButton = control; break;
    case ControlRole::AutoScaleButton: handles.autoScaleButton = control; break;
    case ControlRole::GraphTypeLabel: handles.graphTypeLabel = control; break;
    case ControlRole::YStepsLabel: handles.yStepsLabel = control; break;
    case ControlRole::XStepsLabel: handles.xStepsLabel = control; break;
    case ControlRole::FunctionLabel: handles.functionLabel = control; break;
    }
}

void setFieldText(SettingField field, const char* text) { SetWindowTextA(settingControl(field), text); }

}  // namespace

void createSettingControls(HWND parent, HINSTANCE instance, int clientWidth, int clientHeight) {
    // Cleared first, so that a getter called while the new controls are being made returns null
    // instead of a handle from an earlier call.
    handles = SettingHandles{};
    for (const ControlSpec& spec : settingControlTable(clientWidth, clientHeight)) {
        // For a child window the menu argument carries the control ID, widened to pointer size
        // before the cast.
        HWND control = CreateWindowExA(0, spec.className, spec.text, WS_CHILD | WS_VISIBLE | spec.style, spec.x, spec.y,
                                       spec.width, spec.height, parent,
                                       reinterpret_cast<HMENU>(static_cast<intptr_t>(spec.id)), instance, nullptr);
        keepHandle(spec, control);
    }
}

HWND settingControl(SettingField field) { return handles.fields[static_cast<int>(field)]; }
HWND plotButtonHandle() { return handles.plotButton; }
HWND angleButtonHandle() { return handles.angleButton; }
HWND gridButtonHandle() { return handles.gridButton; }
HWND autoScaleButtonHandle() { return handles.autoScaleButton; }
HWND graphTypeLabelHandle() { return handles.graphTypeLabel; }
HWND yStepsLabelHandle() { return handles.yStepsLabel; }
HWND xStepsLabelHandle() { return handles.xStepsLabel; }
HWND functionLabelHandle() { return handles.functionLabel; }

bool inputTextsFit(const std::string& functionText, const std::string& comparisonText) {
    // The comparison text is measured as it stands: 65535 characters pass, 65536 do not.
    if (comparisonText.size() > inputTextLimit) return false;
    // Preprocessing may shorten the text (comments) or lengthen it (macros): the plot driver
    // measures what it leaves. Measured without building a macro's megabytes.
    return preprocessedLengthFits(functionText, inputTextLimit);
}

std::string readSettingText(SettingField field) {
    HWND control = settingControl(field);
    if (control == nullptr) return std::string();
    // Windows may report more than the real length, so the result is cut to the count copied. For
    // "-10" the length is 3, the buffer 4 with its closing zero, and 3 characters come back.
    int length = GetWindowTextLengthA(control);
    if (length <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    int copied = GetWindowTextA(control, buffer.data(), length + 1);
    if (copied < 0) copied = 0;
    if (copied > length) copied = length;
    return std::string(buffer.data(), static_cast<size_t>(copied));
}

double readDecimalSetting(SettingField field) { return readDecimal(readSettingText(field).c_str()); }
int readCountSetting(SettingField field) { return readCount(readSettingText(field).c_str()); }

void setAngleUnit(int degrees) {
    // Any nonzero argument is stored as 1. The graph file reader compares the saved caption with
    // degreesCaption to restore the unit.
    angleUnit = degrees ? 1 : 0;
    SetWindowTextA(handles.angleButton, degrees ? degreesCaption : radiansCaption);
}

void setGridLines(int on) {
    gridLines = on ? 1 : 0;
    SetWindowTextA(handles.gridButton, on ? gridOnCaption : gridOffCaption);
}

void setYAutoScale(int on) {
    yAutoScale = on ? 1 : 0;
    SetWindowTextA(handles.autoScaleButton, on ? autoScaleOnCaption : autoScaleOffCaption);
    // While the range is computed, its fields keep their texts but cannot be edited.
    EnableWindow(settingControl(SettingField::YMin), on ? FALSE : TRUE);
    EnableWindow(settingControl(SettingField::YMax), on ? FALSE : TRUE);
}

void setGraphType(GraphType type) {
    // LogX, for example, gives logY false and logX true: the X label becomes " Labels/Decade" and
    // XSteps "5", while YSteps keeps its text. Going back to Linear restores the labels but leaves
    // the "5".
    bool logY = type == GraphType::LogY || type == GraphType::LogLog;
    bool logX = type == GraphType::LogX || type == GraphType::LogLog;
    const char* typeLabel = type == GraphType::Linear ? linearTypeLabel
                            : type == GraphType::LogY ? logYTypeLabel
                            : type == GraphType::LogX ? logXTypeLabel
                                                      : logLogTypeLabel;
    SetWindowTextA(handles.graphTypeLabel, typeLabel);
    // Stored before the step fields are filled, so code that runs on their change notifications
    // already sees the new type.
    graphType = type;
    SetWindowTextA(handles.yStepsLabel, logY ? labelsPerDecadeLabelText : yStepsLabelText);
    // A logarithmic axis starts with five labels per decade.
    if (logY) setFieldText(SettingField::YSteps, "5");
    if (logX) setFieldText(SettingField::XSteps, "5");
    SetWindowTextA(handles.xStepsLabel, logX ? labelsPerDecadeLabelText : xStepsLabelText);
}

void resetDefault(HWND mainWindow) {
    setAngleUnit(1);
    static constexpr SettingField resetOrder[] = {
        SettingField::YAxisTitle, SettingField::YMax, SettingField::YSteps, SettingField::YMin,
        SettingField::XAxisTitle, SettingField::XMax, SettingField::XSteps, SettingField::XMin,
        SettingField::ParmMax, SettingField::ParmSteps, SettingField::ParmMin, SettingField::FunctionText,
        SettingField::ComparisonText, SettingField::MainTitle,
    };
    // A disabled edit control still accepts text set by the program, so YMin and YMax can be
    // filled before auto scale is switched off below.
    for (SettingField field : resetOrder) setFieldText(field, defaultSettingText(field));
    SetWindowTextA(mainWindow, mainWindowCaption);
    setYAutoScale(0);
    // An empty path leaves a save without a target, and the graph file writer refuses it until a
    // path is set again.
    currentFilePath[0] = '\0';
}

int graphTypeCommand(GraphType type) {
    switch (type) {
    case GraphType::Linear: return ID_GRAPH_LINEAR;
    case GraphType::LogY: return ID_GRAPH_LOG_Y;
    case GraphType::LogX: return ID_GRAPH_LOG_X;
    case GraphType::LogLog: return ID_GRAPH_LOG_LOG;
    }
    // Reached only by a value outside the enumerators, which is treated as LogLog.
    return ID_GRAPH_LOG_LOG;
}
