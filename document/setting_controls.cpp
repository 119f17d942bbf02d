#include "document/setting_controls.h"

namespace {

constexpr DWORD buttonStyle = WS_BORDER;
constexpr DWORD labelStyle = 0;
constexpr DWORD lineStyle = WS_BORDER | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOHSCROLL;
constexpr DWORD shortStyle = WS_BORDER | WS_TABSTOP | ES_NOHIDESEL;  // no scrolling: typing stops at the box's end
constexpr DWORD boxStyle = WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOHSCROLL |
                           ES_AUTOVSCROLL | ES_MULTILINE;

constexpr SettingField none = SettingField::MainTitle;  // unused for controls that hold no field

ControlSpec button(const char* text, int x, int y, int width, int height, int id, ControlRole role) {
    return {"BUTTON", text, x, y, width, height, buttonStyle, id, role, none};
}
ControlSpec label(const char* text, int x, int y, int width, int height, ControlRole role = ControlRole::Label) {
    return {"STATIC", text, x, y, width, height, labelStyle, 0, role, none};
}
ControlSpec edit(SettingField field, int x, int y, int width, int height, DWORD style, int id) {
    return {"EDIT", defaultSettingText(field), x, y, width, height, style, id, ControlRole::Field, field};
}

}  // namespace

const char* defaultSettingText(SettingField field) {
    switch (field) {
    case SettingField::MainTitle: return "X-Y Graph";
    case SettingField::YAxisTitle: return "Y-Axis";
    case SettingField::YMin: return "-10";
    case SettingField::YMax: return "10";
    case SettingField::YSteps: return "4";
    case SettingField::XAxisTitle: return "X-Axis";
    case SettingField::XMin: return "-10";
    case SettingField::XMax: return "10";
    case SettingField::XSteps: return "4";
    case SettingField::ParmMin:
    case SettingField::ParmMax:
    case SettingField::ParmSteps:
    case SettingField::K2:
    case SettingField::K3:
    case SettingField::K4: return "0";
    case SettingField::FunctionText: return "Function=x^2-10";
    case SettingField::ComparisonText: return "";
    }
    return "";
}

std::array<ControlSpec, settingControlCount> settingControlTable(int w, int h) {
    using F = SettingField;
    using R = ControlRole;
    return {{
        button("Plot", 45, h - 35, 100, 25, 13, R::PlotButton),
        button(radiansCaption, 185, 30, 70, 20, 12, R::AngleButton),
        button(gridOffCaption, 265, 30, 95, 20, 14, R::GridButton),
        label(" Y-Axis Label", 20, 60, 110, 15),
        edit(F::YAxisTitle, 20, 75, 110, 20, lineStyle, 0),
        label(" Y Max Value", 260, 100, 110, 20),
        edit(F::YMax, 260, 120, 110, 20, shortStyle, 1),
        button(autoScaleOffCaption, 255, 75, 120, 20, 15, R::AutoScaleButton),
        label(yStepsLabelText, 140, 100, 110, 20, R::YStepsLabel),
        edit(F::YSteps, 140, 120, 110, 20, shortStyle, 2),
        label(" Y Min Value", 20, 100, 110, 20),
        edit(F::YMin, 20, 120, 110, 20, shortStyle, 3),
        label(" X Min Value", 20, 145, 90, 20),
        edit(F::XMin, 20, 165, 110, 20, shortStyle, 4),
        label(" X-Axis Label", 140, 60, 105, 15),
        edit(F::XAxisTitle, 140, 75, 105, 20, lineStyle, 5),
        label(xStepsLabelText, 140, 145, 110, 20, R::XStepsLabel),
        edit(F::XSteps, 140, 165, 110, 20, shortStyle, 6),
        label(" X Max Value", 260, 145, 110, 20),
        edit(F::XMax, 260, 165, 110, 20, shortStyle, 7),
        label(linearTypeLabel, 185, 10, 175, 15, R::GraphTypeLabel),
        label(" Function or Data Input", w / 2, 235, 180, 20, R::FunctionLabel),
        edit(F::FunctionText, w / 2, 255, w / 2 - 20, h - 270, boxStyle, 0),
        label(" Comparison Function", 20, 235, w / 2 - 40, 20),
        edit(F::ComparisonText, 20, 255, w / 2 - 40, h - 300, boxStyle, 0),
        label(" Title of Graph", 20, 15, 115, 15),
        edit(F::MainTitle, 20, 30, 150, 20, lineStyle, 8),
        label(" Min k", 20, 190, 50, 20),
        edit(F::ParmMin, 20, 210, 50, 20, lineStyle, 9),
        label(" # k", 80, 190, 50, 20),
        edit(F::ParmSteps, 80, 210, 50, 20, shortStyle, 10),
        label(" Max k", 140, 190, 50, 20),
        edit(F::ParmMax, 140, 210, 50, 20, lineStyle, 11),
        label(" k2", 200, 190, 50, 20),
        edit(F::K2, 200, 210, 50, 20, lineStyle, 9),
        label(" k3", 260, 190, 50, 20),
        edit(F::K3, 260, 210, 50, 20, lineStyle, 10),
        label(" k4", 320, 190, 50, 20),
        edit(F::K4, 320, 210, 50, 20, lineStyle, 11),
    }};
}
