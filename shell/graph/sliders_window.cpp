#include "shell/graph/sliders_window.h"

#include <string>

#include "document/command_ids.h"
#include "document/graph_settings.h"
#include "document/number_fields.h"
#include "shell/class_names.h"
#include "shell/graph/graph_window.h"
#include "shell/graph/watched_drawing.h"
#include "shell/main/main_window.h"
#include "shell/shell_texts.h"

namespace {

constexpr UINT_PTR playTimer = 1;
constexpr int fieldCapacity = 64;
constexpr int rowTop = 26, rowHeight = 30;
constexpr int nameLeft = 8, valueLeft = 34, barLeft = 124, barWidth = 220, fieldLeft = 350, fieldWidth = 66,
              playLeft = 560;
constexpr int windowWidth = 640, windowHeight = 250;
constexpr int maximumRate = 60;

// Which main window field each slider writes: k is the sweep's start while it draws one curve.
constexpr SettingField settingOf[sliderParameterCount] = {SettingField::ParmMin, SettingField::K2,
                                                            SettingField::K3, SettingField::K4};

struct SliderRow {
    HWND name = nullptr, value = nullptr, bar = nullptr, play = nullptr;
    HWND fields[3] = {};
    SliderRange range;
    bool enabled = true;
};

struct SlidersWindow {
    HWND window = nullptr;
    SliderRow rows[sliderParameterCount];
    HWND rate = nullptr, bounce = nullptr, status = nullptr;
    bool bounceOn = false;
    int playing = -1;    // the row being played, or -1
    int direction = 1;   // +1 towards To, -1 back
    bool settingFields = false;  // the window writes its own fields: their changes are not the user's
};
SlidersWindow shown;
SliderRanges ranges;  // as in the preferences file, with the user's changes

HWND child(HWND window, const char* className, const char* text, DWORD style, int id = 0) {
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), programInstance(), nullptr);
}

std::string textOf(HWND control) {
    char text[fieldCapacity];
    GetWindowTextA(control, text, sizeof text);
    return text;
}

void showStatus(const std::string& text) { SetWindowTextA(shown.status, text.c_str()); }

// The slider's range onto its control, with the thumb at the field's present value.
void showRange(SliderRow& row, SliderParameter parameter) {
    SendMessageA(row.bar, TBM_SETRANGEMIN, FALSE, 0);
    SendMessageA(row.bar, TBM_SETRANGEMAX, FALSE, sliderPositionCount(row.range) - 1);
    SendMessageA(row.bar, TBM_SETPAGESIZE, 0, std::max(1, sliderPositionCount(row.range) / 10));
    const double value = readDecimalSetting(settingOf[static_cast<int>(parameter)]);
    SendMessageA(row.bar, TBM_SETPOS, TRUE, sliderPosition(row.range, value));
    SetWindowTextA(row.value, readSettingText(settingOf[static_cast<int>(parameter)]).c_str());
}

// The value at the slider's position: into its field of the main window (an edit like any
// other: time stamp, Plot, Save), and the graph window drawn anew.
void applyPosition(int index) {
    SliderRow& row = shown.rows[index];
    const int position = static_cast<int>(SendMessageA(row.bar, TBM_GETPOS, 0, 0));
    const std::string text = sliderValueText(sliderValue(row.range, position));
    SetWindowTextA(row.value, text.c_str());
    HWND field = settingControl(settingOf[index]);
    if (field != nullptr && textOf(field) != text) SetWindowTextA(field, text.c_str());
    redrawForNewerValue(graphWindowHandle());
}

// k's row is live while the sweep draws one curve; a row's thumb and value follow its field.
void followFields() {
    const bool oneCurve = readCountSetting(SettingField::ParmSteps) <= 1;
    for (int i = 0; i < sliderParameterCount; ++i) {
        SliderRow& row = shown.rows[i];
        const bool enabled = i != 0 || oneCurve;
        if (enabled != row.enabled) {
            row.enabled = enabled;
            for (HWND part : {row.bar, row.fields[0], row.fields[1], row.fields[2], row.play}) EnableWindow(part, enabled);
            if (!enabled && shown.playing == i) stopSliderAnimation();
        }
        if (!row.enabled) {
            SetWindowTextA(row.value, sliderSweepNote);
            continue;
        }
        const std::string text = readSettingText(settingOf[i]);
        if (textOf(row.value) == text) continue;
        SetWindowTextA(row.value, text.c_str());
        SendMessageA(row.bar, TBM_SETPOS, TRUE, sliderPosition(row.range, readDecimalSetting(settingOf[i])));
    }
}

void readRangeFields(int index) {
    SliderRow& row = shown.rows[index];
    SliderRange range;
    const std::string problem = readSliderRange(textOf(row.fields[0]).c_str(), textOf(row.fields[1]).c_str(),
                                                textOf(row.fields[2]).c_str(), range);
    const SliderParameter parameter = static_cast<SliderParameter>(index);
    if (!problem.empty()) {
        showStatus(std::string(sliderParameterName(parameter)) + ": " + problem);
        return;
    }
    showStatus("");
    if (range == row.range) return;
    row.range = range;
    showRange(row, parameter);
    ranges.ranges[index] = range;
    ranges.kept[index] = true;
    writeSliderRanges(ranges);
}

void showPlayCaptions() {
    for (int i = 0; i < sliderParameterCount; ++i)
        SetWindowTextA(shown.rows[i].play, shown.playing == i ? sliderStopText : sliderPlayText);
}

// The rate field as a whole number of steps a second, 1 to 60; 0 when it is not one.
int readRate() {
    const std::string text = textOf(shown.rate);
    const int rate = readCount(text.c_str());
    if (rate < 1 || rate > maximumRate || std::to_string(rate) != text) return 0;
    return rate;
}

void play(int index) {
    const int rate = readRate();
    if (rate == 0) {
        showStatus(sliderRateProblemText);
        return;
    }
    showStatus("");
    stopSliderAnimation();
    SliderRow& row = shown.rows[index];
    if (!row.enabled) return;
    shown.playing = index;
    shown.direction = 1;
    SendMessageA(row.bar, TBM_SETPOS, TRUE, 0);
    applyPosition(index);
    SetTimer(shown.window, playTimer, static_cast<UINT>(1000 / rate), nullptr);
    showPlayCaptions();
}

// One step of the animation. Each frame is drawn in full before the next step: the tick draws
// it, and ticks that come while it draws are dropped.
void animationStep() {
    if (shown.playing < 0) {
        KillTimer(shown.window, playTimer);
        return;
    }
    if (anyDrawingUnderway()) return;
    SliderRow& row = shown.rows[shown.playing];
    const int last = sliderPositionCount(row.range) - 1;
    int position = static_cast<int>(SendMessageA(row.bar, TBM_GETPOS, 0, 0)) + shown.direction;
    if (position > last || position < 0) {
        if (!shown.bounceOn || last == 0) {
            stopSliderAnimation();
            return;
        }
        shown.direction = -shown.direction;
        position += 2 * shown.direction;
    }
    SendMessageA(row.bar, TBM_SETPOS, TRUE, position);
    applyPosition(shown.playing);
    if (HWND graph = graphWindowHandle()) UpdateWindow(graph);
}

void layOut() {
    for (int i = 0; i < sliderParameterCount; ++i) {
        SliderRow& row = shown.rows[i];
        const int y = rowTop + i * rowHeight;
        MoveWindow(row.name, nameLeft, y + 4, valueLeft - nameLeft, 18, TRUE);
        MoveWindow(row.value, valueLeft, y + 4, barLeft - valueLeft - 4, 18, TRUE);
        MoveWindow(row.bar, barLeft, y, barWidth, 26, TRUE);
        for (int f = 0; f < 3; ++f) MoveWindow(row.fields[f], fieldLeft + f * (fieldWidth + 4), y + 2, fieldWidth, 22, TRUE);
        MoveWindow(row.play, playLeft, y + 1, 60, 24, TRUE);
    }
    const int y = rowTop + sliderParameterCount * rowHeight + 8;
    MoveWindow(shown.rate, nameLeft + 40, y, 40, 22, TRUE);
    MoveWindow(shown.bounce, 250, y, 90, 24, TRUE);
    MoveWindow(shown.status, nameLeft, y + 34, windowWidth - 30, 18, TRUE);
}

void create(HWND window) {
    shown = SlidersWindow{};
    shown.window = window;
    ranges = readSliderRanges();
    const char* headers[] = {"Value", "From", "To", "Step"};
    const int headerLeft[] = {valueLeft, fieldLeft, fieldLeft + fieldWidth + 4, fieldLeft + 2 * (fieldWidth + 4)};
    for (int h = 0; h < 4; ++h) MoveWindow(child(window, "STATIC", headers[h], 0), headerLeft[h], 6, 60, 16, TRUE);
    // k has a slider of its own only while the sweep draws one curve.
    const bool oneCurve = readCountSetting(SettingField::ParmSteps) <= 1;
    shown.settingFields = true;
    for (int i = 0; i < sliderParameterCount; ++i) {
        SliderRow& row = shown.rows[i];
        const SliderParameter parameter = static_cast<SliderParameter>(i);
        row.enabled = i != 0 || oneCurve;
        row.range = ranges.kept[i] ? ranges.ranges[i] : defaultSliderRange(readDecimalSetting(settingOf[i]));
        row.name = child(window, "STATIC", sliderParameterName(parameter), 0);
        row.value = child(window, "STATIC", "", 0);
        row.bar = child(window, TRACKBAR_CLASSA, "", WS_TABSTOP | TBS_HORZ | TBS_NOTICKS);
        for (int f = 0; f < 3; ++f)
            row.fields[f] = child(window, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ID_SLIDER_FIELD_FIRST + 3 * i + f);
        row.play = child(window, buttonControlClass, sliderPlayText, WS_BORDER, ID_SLIDER_PLAY_FIRST + i);
        SetWindowTextA(row.fields[0], sliderValueText(row.range.from).c_str());
        SetWindowTextA(row.fields[1], sliderValueText(row.range.to).c_str());
        SetWindowTextA(row.fields[2], sliderValueText(row.range.step).c_str());
        showRange(row, parameter);
        if (!row.enabled) {
            SetWindowTextA(row.value, sliderSweepNote);
            for (HWND part : {row.bar, row.fields[0], row.fields[1], row.fields[2], row.play}) EnableWindow(part, FALSE);
        }
    }
    const int y = rowTop + sliderParameterCount * rowHeight + 8;
    MoveWindow(child(window, "STATIC", sliderRateLabel, 0), nameLeft, y + 4, 36, 18, TRUE);
    shown.rate = child(window, "EDIT", "10", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ID_SLIDER_RATE);
    MoveWindow(child(window, "STATIC", sliderRateUnitLabel, 0), nameLeft + 86, y + 4, 110, 18, TRUE);
    shown.bounce = child(window, buttonControlClass, sliderBounceOffText, WS_BORDER, ID_SLIDER_BOUNCE);
    shown.status = child(window, "STATIC", "", 0);
    shown.settingFields = false;
    layOut();
    // Dragging a slider while the graph draws a long curve reaches the slider, so the drawing
    // can give way to the newer value.
    AllowInputWhilePumping(window, TRUE);
    // Escape stops the animation whichever control has the focus.
    SetWindowKey(window, "Escape", ID_SLIDER_STOP);
}

void command(WPARAM wParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        if (shown.settingFields) return;
        if (id >= ID_SLIDER_FIELD_FIRST && id < ID_SLIDER_FIELD_FIRST + 3 * sliderParameterCount)
            readRangeFields((id - ID_SLIDER_FIELD_FIRST) / 3);
        // A new rate takes effect at once while a slider plays.
        if (id == ID_SLIDER_RATE && shown.playing >= 0) {
            const int rate = readRate();
            showStatus(rate == 0 ? sliderRateProblemText : "");
            if (rate != 0) SetTimer(shown.window, playTimer, static_cast<UINT>(1000 / rate), nullptr);
        }
        return;
    }
    if (code != 0) return;
    if (id >= ID_SLIDER_PLAY_FIRST && id < ID_SLIDER_PLAY_FIRST + sliderParameterCount) {
        const int index = id - ID_SLIDER_PLAY_FIRST;
        if (shown.playing == index) stopSliderAnimation();
        else play(index);
    } else if (id == ID_SLIDER_STOP) {
        stopSliderAnimation();
    } else if (id == ID_SLIDER_BOUNCE) {
        shown.bounceOn = !shown.bounceOn;
        SetWindowTextA(shown.bounce, shown.bounceOn ? sliderBounceOnText : sliderBounceOffText);
    }
}

}  // namespace

void openSlidersWindow() {
    if (shown.window != nullptr && IsWindow(shown.window)) {
        ShowWindow(shown.window, SW_SHOW);
        SetFocus(shown.rows[1].bar);
        return;
    }
    // Below the main window, where it covers neither that window nor the graph beside it.
    RECT main = {};
    const bool below = GetWindowRect(mainWindowHandle(), &main) != FALSE;
    CreateWindowExA(0, slidersWindowClass, slidersWindowCaption, WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                    below ? main.left : CW_USEDEFAULT, below ? main.bottom + 4 : CW_USEDEFAULT, windowWidth, windowHeight,
                    mainWindowHandle(), nullptr, programInstance(), nullptr);
}

HWND slidersWindowHandle() { return shown.window; }
HWND sliderHandle(SliderParameter parameter) { return shown.rows[static_cast<int>(parameter)].bar; }
HWND sliderFieldHandle(SliderParameter parameter, SliderField field) {
    return shown.rows[static_cast<int>(parameter)].fields[static_cast<int>(field)];
}
HWND sliderPlayButton(SliderParameter parameter) { return shown.rows[static_cast<int>(parameter)].play; }
HWND sliderRateField() { return shown.rate; }
HWND sliderBounceButton() { return shown.bounce; }
HWND sliderStatusLabel() { return shown.status; }

bool sliderAnimationRunning() { return shown.playing >= 0; }

void followSliderFields() {
    if (shown.window != nullptr && !shown.settingFields) followFields();
}

void stopSliderAnimation() {
    if (shown.playing < 0) return;
    shown.playing = -1;
    if (shown.window != nullptr) KillTimer(shown.window, playTimer);
    showPlayCaptions();
}

LRESULT CALLBACK SlidersWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        create(window);
        return 0;
    case WM_HSCROLL:
        if (window != shown.window) return 0;
        for (int i = 0; i < sliderParameterCount; ++i) {
            if (reinterpret_cast<HWND>(lParam) != shown.rows[i].bar) continue;
            // A slider the user moves takes over from the one being played.
            if (shown.playing >= 0 && shown.playing != i) stopSliderAnimation();
            applyPosition(i);
        }
        return 0;
    case WM_TIMER:
        if (window == shown.window && wParam == playTimer) animationStep();
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) stopSliderAnimation();
        return 0;
    case WM_COMMAND:
        if (window == shown.window) command(wParam);
        return 0;
    case WM_DESTROY:
        if (window == shown.window) {
            stopSliderAnimation();
            AllowInputWhilePumping(window, FALSE);
            shown = SlidersWindow{};
        }
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
