// The table of the main window's 39 setting controls: class, start text, place, style and ID,
// in the order they are created.
#pragma once

#include <array>

#include "document/graph_settings.h"

// What a control holds, so its handle can be kept.
enum class ControlRole {
    Label, Field, PlotButton, AngleButton, GridButton, AutoScaleButton,
    GraphTypeLabel, YStepsLabel, XStepsLabel, FunctionLabel
};

struct ControlSpec {
    const char* className;
    const char* text;
    int x, y, width, height;
    DWORD style;  // besides WS_CHILD | WS_VISIBLE
    int id;
    ControlRole role;
    SettingField field;  // for ControlRole::Field
};

constexpr int settingControlCount = 39;

// The controls for a client area of clientWidth x clientHeight (w/2 drops the remainder).
std::array<ControlSpec, settingControlCount> settingControlTable(int clientWidth, int clientHeight);

// The start text of a field.
const char* defaultSettingText(SettingField field);
