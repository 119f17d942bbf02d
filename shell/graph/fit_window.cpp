// The window reads the settings afresh at every Fit: the fields hold the start values and the
// comparison text the model. The fit itself runs on the window thread; past a quarter of a
// second its progress report lets the program answer (PumpWaitingMessages), with input held to
// this window, where the Fit button has become Stop and Escape stops too.
#include "shell/graph/fit_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/fit_text.h"
#include "analysis/least_squares_fit.h"
#include "document/command_ids.h"
#include "document/graph_settings.h"
#include "plot/drawing_watch.h"
#include "plot/plot_settings.h"
#include "shell/class_names.h"
#include "shell/graph/graph_window.h"
#include "shell/graph/report_list.h"
#include "shell/graph/watched_drawing.h"
#include "shell/main/main_window.h"
#include "shell/shell_texts.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds pumpInterval{30};
constexpr int gap = 4, rowHeight = 24, buttonWidth = 80, setButtonWidth = 140, checkWidth = 236;
constexpr int parameterListId = 371, statisticsListId = 372;

const std::vector<ReportColumn> parameterColumns = {{"parameter", false}, {"value", true}, {"standard error", true}};
const std::vector<ReportColumn> statisticColumns = {{"statistic", false}, {"value", true}};

struct FitWindow {
    HWND window = nullptr;
    HWND modelLabel = nullptr, parametersLabel = nullptr;
    HWND checks[4] = {};
    HWND setButton = nullptr, runButton = nullptr, copyButton = nullptr, applyButton = nullptr;
    HWND status = nullptr;
    HWND parameterList = nullptr, statisticsList = nullptr;
};
FitWindow shown;

int chosenSet = 0;  // 0: every set
int setCount = 0;
bool haveResult = false;
FitResult lastResult;

// A fit under way: its watch, and whether its progress shows.
struct Underway {
    DrawingWatch watch;
    Clock::time_point start = Clock::now();
    Clock::time_point lastPump = start;
    bool showing = false;
    bool closeAsked = false;
};
Underway* underway = nullptr;

HWND child(HWND window, const char* className, const char* text, DWORD style, int id = 0) {
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), programInstance(), nullptr);
}

int indexOf(FitParameter p) { return static_cast<int>(p); }

bool isChecked(FitParameter p) { return SendMessageA(shown.checks[indexOf(p)], BM_GETCHECK, 0, 0) == BST_CHECKED; }

void setStatus(const std::string& text) { SetWindowTextA(shown.status, text.c_str()); }

void showSetButton() {
    char text[64];
    if (chosenSet == 0) std::snprintf(text, sizeof text, "%s", fitAllSetsText);
    else std::snprintf(text, sizeof text, fitOneSetFormat, chosenSet, setCount);
    SetWindowTextA(shown.setButton, text);
}

// The check boxes as the settings stand: each with its field's value, checked when the model
// uses it; those it does not use, and k while the sweep draws several curves, cannot be checked.
void showParameters(const PlotSettings& settings, bool keepChecks) {
    FitProblem problem;
    std::string why;
    prepareFit(settings, FitRequest{}, problem, why);
    const std::vector<FitParameter> used = parametersUsedBy(problem.model.c_str());
    char model[160];
    if (problem.model.empty()) std::snprintf(model, sizeof model, "%s", fitNoModelText);
    else std::snprintf(model, sizeof model, fitModelFormat, problem.model.c_str());
    SetWindowTextA(shown.modelLabel, model);
    const ParameterValues values{settings.sweep.minimum, settings.fixed.k2, settings.fixed.k3, settings.fixed.k4};
    for (FitParameter p : allFitParameters) {
        const bool inModel = std::find(used.begin(), used.end(), p) != used.end();
        const bool swept = p == FitParameter::K && settings.sweep.steps > 1;
        char caption[128];
        const std::string value = shortestDecimal(values[p]);
        if (swept) std::snprintf(caption, sizeof caption, fitParameterSweptFormat, fitParameterName(p));
        else std::snprintf(caption, sizeof caption, inModel ? fitParameterFormat : fitParameterUnusedFormat,
                           fitParameterName(p), value.c_str());
        HWND box = shown.checks[indexOf(p)];
        SetWindowTextA(box, caption);
        const bool can = inModel && !swept;
        EnableWindow(box, can);
        if (!keepChecks || !can) SendMessageA(box, BM_SETCHECK, can ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    setCount = dataSetCount(settings);
    if (chosenSet > setCount) chosenSet = 0;
    showSetButton();
}

// Apply takes the values of a fit that found a minimum.
bool applicable() {
    return haveResult && (lastResult.stop == FitStop::Converged || lastResult.stop == FitStop::NoFurtherImprovement);
}

void showResult() {
    std::vector<std::vector<std::string>> rows, statistics;
    if (haveResult) {
        for (const FittedParameter& p : lastResult.parameters)
            rows.push_back({fitParameterName(p.parameter), shortestDecimal(p.value), resultNumber(p.error)});
        for (const FitStatistic& s : fitStatistics(lastResult)) statistics.push_back({s.name, s.value});
        for (size_t i = 0; i < lastResult.correlation.size(); ++i) {
            for (size_t j = i + 1; j < lastResult.correlation.size(); ++j) {
                statistics.push_back({std::string("correlation ") + fitParameterName(lastResult.parameters[i].parameter) +
                                          ", " + fitParameterName(lastResult.parameters[j].parameter),
                                      shortestDecimal(lastResult.correlation[i][j])});
            }
        }
    }
    fillReportList(shown.parameterList, rows, 3);
    fillReportList(shown.statisticsList, statistics, 2);
    EnableWindow(shown.copyButton, haveResult);
    EnableWindow(shown.applyButton, applicable());
}

void report(DrawingWatch& watch) {
    Underway& fit = *static_cast<Underway*>(watch.context);
    const Clock::time_point now = Clock::now();
    if (now - fit.start < std::chrono::milliseconds(drawingProgressDelayMs)) return;
    if (fit.showing && now - fit.lastPump < pumpInterval) return;
    fit.lastPump = now;
    if (shown.window == nullptr || !IsWindow(shown.window)) {
        watch.stopRequested = true;
        return;
    }
    fit.showing = true;
    char text[96];
    std::snprintf(text, sizeof text, fitProgressFormat, watch.samplesDone);
    setStatus(text);
    PumpWaitingMessages(shown.window);
}

void runFit() {
    PlotSettings settings;
    readPlotSettings(settings);
    showParameters(settings, true);
    FitRequest request;
    request.parametersGiven = true;
    request.set = chosenSet;
    for (FitParameter p : allFitParameters) {
        if (isChecked(p)) request.parameters.push_back(p);
    }
    FitProblem problem;
    std::string why;
    FitRefusal refusal = prepareFit(settings, request, problem, why);
    // Nothing checked: the graph's own trouble (no data, no model) first, then the checks.
    if (request.parameters.empty() && (refusal == FitRefusal::None || refusal == FitRefusal::BadRequest)) why = fitNoParameterText;
    if (refusal != FitRefusal::None || request.parameters.empty()) {
        haveResult = false;
        showResult();
        setStatus(why);
        return;
    }

    Underway fit;
    fit.watch.report = report;
    fit.watch.context = &fit;
    underway = &fit;
    SetWindowTextA(shown.runButton, fitStopButtonText);
    EnableWindow(shown.copyButton, FALSE);
    EnableWindow(shown.applyButton, FALSE);
    SetFocus(shown.window);  // Escape comes to the window
    FitResult result;
    {
        DrawingWatchScope scope(fit.watch);
        result = fitLeastSquares(problem);
    }
    underway = nullptr;
    if (fit.closeAsked || shown.window == nullptr || !IsWindow(shown.window)) {
        if (shown.window != nullptr && IsWindow(shown.window)) DestroyWindow(shown.window);
        return;
    }
    SetWindowTextA(shown.runButton, fitRunButtonText);
    haveResult = result.stop != FitStop::Stopped;
    lastResult = result;
    showResult();
    char text[512];
    if (result.stop == FitStop::Stopped) std::snprintf(text, sizeof text, "%s", fitStoppedText);
    else if (result.converged()) std::snprintf(text, sizeof text, fitConvergedFormat, result.iterations);
    else std::snprintf(text, sizeof text, fitFailedFormat, fitStopName(result.stop), result.reason.c_str());
    setStatus(text);
}

// The fitted values into their fields, each as the shortest decimal that reads back to the
// same double; a field set by the program raises its change notice, as a user's edit does.
void applyResult() {
    if (!applicable()) return;
    for (const FittedParameter& p : lastResult.parameters) {
        const SettingField field = p.parameter == FitParameter::K2   ? SettingField::K2
                                   : p.parameter == FitParameter::K3 ? SettingField::K3
                                   : p.parameter == FitParameter::K4 ? SettingField::K4
                                                                     : SettingField::ParmMin;
        SetWindowTextA(settingControl(field), shortestDecimal(p.value).c_str());
    }
    if (HWND graph = graphWindowHandle()) InvalidateRect(graph, nullptr, TRUE);
    PlotSettings settings;
    readPlotSettings(settings);
    showParameters(settings, true);
    setStatus(fitAppliedText);
}

void layOutControls(int width, int height) {
    int y = gap;
    MoveWindow(shown.modelLabel, gap, y + 2, width - 2 * gap, rowHeight - 6, TRUE);
    y += rowHeight;
    MoveWindow(shown.parametersLabel, gap, y + 4, 24, rowHeight - 6, TRUE);
    for (int i = 0; i < 4; ++i) {
        const int column = i % 2, line = i / 2;
        MoveWindow(shown.checks[i], gap + 28 + column * (checkWidth + gap), y + line * rowHeight, checkWidth, rowHeight - 2, TRUE);
    }
    y += 2 * rowHeight + gap;
    int x = gap;
    MoveWindow(shown.setButton, x, y, setButtonWidth, rowHeight + 1, TRUE);
    x += setButtonWidth + 2 * gap;
    for (HWND button : {shown.runButton, shown.copyButton, shown.applyButton}) {
        MoveWindow(button, x, y, buttonWidth, rowHeight + 1, TRUE);
        x += buttonWidth + gap;
    }
    y += rowHeight + 2 * gap;
    MoveWindow(shown.status, gap, y, width - 2 * gap, 2 * rowHeight - 8, TRUE);
    y += 2 * rowHeight - 4;
    const int listHeight = 5 * rowHeight;
    MoveWindow(shown.parameterList, 0, y, width, listHeight, TRUE);
    y += listHeight + gap;
    MoveWindow(shown.statisticsList, 0, y, width, height > y ? height - y : 0, TRUE);
}

}  // namespace

void openFitWindow(HWND graphWindow) {
    if (underway != nullptr) return;  // a fit is running in the open window
    if (shown.window == nullptr || !IsWindow(shown.window)) {
        CreateWindowExA(0, fitWindowClass, fitWindowCaption, WS_VISIBLE | WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        540, 500, graphWindow, nullptr, programInstance(), nullptr);
    }
    if (shown.window == nullptr) return;
    PlotSettings settings;
    readPlotSettings(settings);
    haveResult = false;
    showParameters(settings, false);
    showResult();
    setStatus(fitReadyText);
}

HWND fitWindowHandle() { return shown.window; }
HWND fitParameterCheckBox(FitParameter parameter) { return shown.checks[indexOf(parameter)]; }
HWND fitButtonHandle(int id) {
    return id == ID_FIT_SET ? shown.setButton : id == ID_FIT_RUN ? shown.runButton : id == ID_FIT_COPY ? shown.copyButton
         : id == ID_FIT_APPLY ? shown.applyButton : nullptr;
}
HWND fitStatusHandle() { return shown.status; }
HWND fitParameterListHandle() { return shown.parameterList; }
HWND fitStatisticsListHandle() { return shown.statisticsList; }

LRESULT CALLBACK FitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        shown = FitWindow{};
        shown.window = window;
        chosenSet = 0;
        shown.modelLabel = child(window, "STATIC", "", 0);
        shown.parametersLabel = child(window, "STATIC", fitParametersLabel, 0);
        for (FitParameter p : allFitParameters) {
            shown.checks[indexOf(p)] =
                child(window, buttonControlClass, fitParameterName(p), BS_AUTOCHECKBOX | WS_TABSTOP, ID_FIT_PARAMETER_FIRST + indexOf(p));
        }
        shown.setButton = child(window, buttonControlClass, fitAllSetsText, WS_BORDER, ID_FIT_SET);
        shown.runButton = child(window, buttonControlClass, fitRunButtonText, WS_BORDER | BS_DEFPUSHBUTTON, ID_FIT_RUN);
        shown.copyButton = child(window, buttonControlClass, fitCopyButtonText, WS_BORDER, ID_FIT_COPY);
        shown.applyButton = child(window, buttonControlClass, fitApplyButtonText, WS_BORDER, ID_FIT_APPLY);
        shown.status = child(window, "STATIC", "", 0);
        shown.parameterList = createReportList(window, parameterListId, parameterColumns, false);
        shown.statisticsList = createReportList(window, statisticsListId, statisticColumns, false);
        return 0;
    case WM_SIZE:
        if (window == shown.window) layOutControls(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_COMMAND: {
        if (window != shown.window || HIWORD(wParam) != 0) return 0;
        const int id = LOWORD(wParam);
        if (underway != nullptr) {
            // While fitting, only Stop works.
            if (id == ID_FIT_RUN) underway->watch.stopRequested = true;
            return 0;
        }
        if (id == ID_FIT_RUN) runFit();
        else if (id == ID_FIT_COPY && haveResult) CopyTextToClipboard(fitResultCsv(lastResult).c_str());
        else if (id == ID_FIT_APPLY) applyResult();
        else if (id == ID_FIT_SET) {
            chosenSet = setCount > 0 ? (chosenSet + 1) % (setCount + 1) : 0;
            showSetButton();
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && underway != nullptr) underway->watch.stopRequested = true;
        return 0;
    case WM_CLOSE:
        // Closed while fitting: the fit stops at its next checkpoint and the window closes then.
        if (underway != nullptr) {
            underway->watch.stopRequested = true;
            underway->closeAsked = true;
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_DESTROY:
        if (window == shown.window) {
            if (underway != nullptr) underway->watch.stopRequested = true;
            shown = FitWindow{};
        }
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
