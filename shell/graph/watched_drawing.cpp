// The progress of a drawing is shown over the graph window from a report of the drawing watch,
// called at every checkpoint of the curve loops. Past the delay the report puts the share drawn
// on the window's overlay and lets the program answer (PumpWaitingMessages) every few tens of
// milliseconds. While it does, input reaches only the graph window, whose procedure takes only
// Escape and its close box: no Plot, zoom, print or close runs on what the drawing uses.
#include "shell/graph/watched_drawing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "plot/draw_graph.h"
#include "plot/drawing_watch.h"
#include "shell/shell_texts.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds pumpInterval{30};

struct Underway {
    HWND window = nullptr;
    bool printing = false;
    DrawingWatch watch;
    Clock::time_point start = Clock::now();
    Clock::time_point lastPump = start;
    bool showing = false;
    int shownPermille = -1;
    bool closeAsked = false;
    bool paintPutOff = false;
    bool gaveWay = false;
};

struct Posted {
    HWND target;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Posted>& postedAfter() {
    static std::vector<Posted> all;
    return all;
}
std::vector<HWND>& gaveWayWindows() {
    static std::vector<HWND> all;
    return all;
}

// Drawings under way, innermost last (a message box inside one can paint the window again).
std::vector<Underway*>& underway() {
    static std::vector<Underway*> all;
    return all;
}

// Windows closed from their close box while drawing, until the caller has asked.
std::vector<HWND>& closedWhileDrawing() {
    static std::vector<HWND> all;
    return all;
}

void showProgress(Underway& drawing, int permille) {
    RECT client = {};
    GetClientRect(drawing.window, &client);
    OVERLAYITEM item = {};
    item.kind = OVERLAY_PROGRESS_BOX;
    item.rect = RECT{client.right / 2, client.bottom / 2, client.right / 2, client.bottom / 2};
    item.color = RGB(0, 0, 0);
    item.fill = RGB(255, 255, 225);
    item.progress = permille;
    std::snprintf(item.text, sizeof item.text, drawing.printing ? printingProgressFormat : drawingProgressFormat,
                  permille / 10);
    SetWindowOverlay(drawing.window, &item, 1);
    drawing.shownPermille = permille;
}

void report(DrawingWatch& watch) {
    Underway& drawing = *static_cast<Underway*>(watch.context);
    Clock::time_point now = Clock::now();
    if (now - drawing.start < std::chrono::milliseconds(drawingProgressDelayMs)) return;
    if (drawing.showing && now - drawing.lastPump < pumpInterval) return;
    drawing.lastPump = now;
    if (!IsWindow(drawing.window)) {
        watch.stopRequested = true;
        return;
    }
    if (!drawing.showing) {
        drawing.showing = true;
        // A drag under way ends where it is: its button's release will not reach the window.
        if (GetCapture() == drawing.window) ReleaseCapture();
    }
    int permille = static_cast<int>(watch.doneFraction() * 1000);
    if (permille != drawing.shownPermille) showProgress(drawing, permille);
    PumpWaitingMessages(drawing.window);
}
}  // namespace

int drawGraphWatched(HWND window, HDC dc, int width, int height, bool printing, const ViewOptions& view,
                     DrawnGraph* drawn, int* percentDone) {
    Underway drawing;
    drawing.window = window;
    drawing.printing = printing;
    drawing.watch.report = report;
    drawing.watch.context = &drawing;
    underway().push_back(&drawing);
    int result = drawingComplete;
    {
        DrawingWatchScope scope(drawing.watch);
        result = drawGraph(dc, width, height, printing, view, drawn);
    }
    underway().erase(std::find(underway().begin(), underway().end(), &drawing));
    auto& gave = gaveWayWindows();
    gave.erase(std::remove(gave.begin(), gave.end(), window), gave.end());
    if (drawing.gaveWay && result == drawingStopped) gave.push_back(window);
    if (drawing.showing && IsWindow(window)) SetWindowOverlay(window, nullptr, 0);
    if (drawing.closeAsked) closedWhileDrawing().push_back(window);
    else if (drawing.paintPutOff && IsWindow(window)) InvalidateRect(window, nullptr, FALSE);
    if (percentDone != nullptr) *percentDone = static_cast<int>(drawing.watch.doneFraction() * 100);
    // Commands that came meanwhile run now, on what this drawing leaves.
    if (underway().empty() && !postedAfter().empty()) {
        std::vector<Posted> posted;
        posted.swap(postedAfter());
        for (const Posted& each : posted) PostMessageA(each.target, each.message, each.wParam, each.lParam);
    }
    return result;
}

void redrawForNewerValue(HWND window) {
    if (window == nullptr || !IsWindow(window)) return;
    bool under = false;
    for (Underway* drawing : underway()) {
        if (drawing->window != window || drawing->printing) continue;
        drawing->watch.stopRequested = true;
        drawing->gaveWay = true;
        drawing->paintPutOff = true;
        under = true;
    }
    if (!under) InvalidateRect(window, nullptr, FALSE);
}

bool drawingGaveWay(HWND window) {
    const auto& gave = gaveWayWindows();
    return std::find(gave.begin(), gave.end(), window) != gave.end();
}

bool anyDrawingUnderway() {
    for (const Underway* drawing : underway()) {
        if (drawing->showing) return true;
    }
    return false;
}

void stopScreenDrawings() {
    for (Underway* drawing : underway())
        if (!drawing->printing) drawing->watch.stopRequested = true;
}

void postAfterDrawing(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    postedAfter().push_back(Posted{target, message, wParam, lParam});
}

bool drawingUnderway(HWND window) {
    for (const Underway* drawing : underway()) {
        if (drawing->window == window && drawing->showing) return true;
    }
    return false;
}

void stopDrawing(HWND window, bool thenClose) {
    for (Underway* drawing : underway()) {
        if (drawing->window != window) continue;
        drawing->watch.stopRequested = true;
        if (thenClose) drawing->closeAsked = true;
    }
}

void putOffPaint(HWND window) {
    for (Underway* drawing : underway()) {
        if (drawing->window == window) drawing->paintPutOff = true;
    }
}

bool closeAskedWhileDrawing(HWND window) {
    auto& closed = closedWhileDrawing();
    auto found = std::find(closed.begin(), closed.end(), window);
    if (found == closed.end()) return false;
    closed.erase(found);
    return true;
}
