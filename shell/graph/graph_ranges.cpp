#include "shell/graph/graph_ranges.h"

#include "document/graph_settings.h"
#include "plot/nice_limits.h"

namespace {
bool writeField(SettingField field, const std::string& text) {
    if (readSettingText(field) == text) return false;
    SetWindowTextA(settingControl(field), text.c_str());
    return true;
}
}  // namespace

RangeTexts currentRangeTexts() {
    RangeTexts texts;
    texts.xMin = readSettingText(SettingField::XMin);
    texts.xMax = readSettingText(SettingField::XMax);
    texts.yMin = readSettingText(SettingField::YMin);
    texts.yMax = readSettingText(SettingField::YMax);
    return texts;
}

bool writeRanges(HWND graphWindow, const RangeTexts& ranges) {
    bool changed = writeField(SettingField::XMin, ranges.xMin);
    changed |= writeField(SettingField::XMax, ranges.xMax);
    if (ranges.hasY) {
        changed |= writeField(SettingField::YMin, ranges.yMin);
        changed |= writeField(SettingField::YMax, ranges.yMax);
    }
    // The graph shows the new settings at its next paint, as after any other edit.
    if (changed && IsWindow(graphWindow)) InvalidateRect(graphWindow, nullptr, TRUE);
    return changed;
}

bool applyRanges(HWND graphWindow, GraphView& view, const RangeTexts& ranges) {
    view.zoomStopped = false;
    RangeTexts before = currentRangeTexts();
    if (!writeRanges(graphWindow, ranges)) return false;
    view.history.push(before);
    return true;
}

void zoomBack(HWND graphWindow, GraphView& view) {
    view.zoomStopped = false;
    RangeTexts previous;
    if (view.history.pop(previous)) writeRanges(graphWindow, previous);
}

void zoomReset(HWND graphWindow, GraphView& view) { applyRanges(graphWindow, view, view.startRanges); }

void zoomToNiceLimits(HWND graphWindow, GraphView& view) {
    RangeTexts nice;
    if (niceRangeTexts(view.drawn, nice)) applyRanges(graphWindow, view, nice);
}
