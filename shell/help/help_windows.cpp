// One window procedure serves both help texts; each class passes its own text and view.
#include "shell/help/help_windows.h"

#include <cstring>

#include "document/command_ids.h"
#include "shell/class_names.h"
#include "shell/help/help_texts.h"
#include "shell/main/main_window.h"
#include "shell/help/print_help_text.h"
#include "shell/shell_texts.h"

namespace {

// Column distance of the Functions text on screen, from the left edge of the text.
constexpr int functionsTabDistance = 60;

struct HelpText {
    const char* const* lines;
    int lineCount;
    HelpTextView* view;
    const char* printButtonText;
    bool tabbed;  // expand tab characters into columns
};

HelpTextView instructionsState;
HelpTextView functionsState;

HelpText instructionsHelp() {
    return {instructionsText, instructionsLineCount, &instructionsState, printInstructionsButtonText, false};
}

HelpText functionsHelp() {
    return {functionsText, functionsLineCount, &functionsState, printFunctionsButtonText, true};
}

void onCreate(const HelpText& help, HWND window) {
    CreateWindowExA(0, buttonControlClass, help.printButtonText, WS_CHILD | WS_VISIBLE | WS_BORDER | BS_DEFPUSHBUTTON, 0, 0,
                    150, 25, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_PRINT_GRAPH)),
                    programInstance(), nullptr);
    HDC dc = GetDC(window);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(window, dc);
    takeHelpFontMetrics(*help.view, metrics.tmHeight + metrics.tmExternalLeading, metrics.tmAveCharWidth);
}

void onSize(const HelpText& help, HWND window, int clientHeight) {
    resizeHelpView(*help.view, clientHeight, help.lineCount);
    SetScrollRange(window, SB_VERT, 0, help.view->scrollMax, TRUE);
    SetScrollPos(window, SB_VERT, help.view->scrollPos, TRUE);
}

void onPaint(const HelpText& help, HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const HelpTextView& view = *help.view;
    const HelpLineRange range = helpLinesToPaint(view, paint.rcPaint.top, paint.rcPaint.bottom, help.lineCount);
    for (int line = range.first; line < range.end; ++line) {
        const char* text = help.lines[line];
        const int length = static_cast<int>(std::strlen(text));
        const int y = helpLineTop(view, line);
        if (help.tabbed) {
            const int tabStop = functionsTabDistance;
            TabbedTextOutA(dc, view.charWidth, y, text, length, 1, &tabStop, view.charWidth);
        } else {
            TextOutA(dc, view.charWidth, y, text, length);
        }
    }
    EndPaint(window, &paint);
}

void onKeyDown(HWND window, WPARAM key) {
    int request;
    switch (key) {
    case VK_PRIOR:
        request = SB_PAGEUP;
        break;
    case VK_NEXT:
        request = SB_PAGEDOWN;
        break;
    case VK_UP:
        request = SB_LINEUP;
        break;
    case VK_DOWN:
        request = SB_LINEDOWN;
        break;
    case VK_HOME:
        request = SB_TOP;
        break;
    case VK_END:
        request = SB_BOTTOM;
        break;
    default:
        return;
    }
    SendMessageA(window, WM_VSCROLL, MAKEWPARAM(request, 0), 0);
}

void onVerticalScroll(const HelpText& help, HWND window, WPARAM wParam) {
    HelpTextView& view = *help.view;
    const int increment = helpScrollIncrement(view, LOWORD(wParam), HIWORD(wParam));
    if (scrollHelpView(view, increment)) {
        // The whole client area moves, the print button with it.
        ScrollWindow(window, 0, -view.lineHeight * increment, nullptr, nullptr);
        SetScrollPos(window, SB_VERT, view.scrollPos, TRUE);
    }
}

LRESULT helpWindowProc(const HelpText& help, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        onCreate(help, window);
        return 0;
    case WM_SIZE:
        onSize(help, window, HIWORD(lParam));
        return 0;
    case WM_PAINT:
        onPaint(help, window);
        return 0;
    case WM_KEYDOWN:
        onKeyDown(window, wParam);
        return 0;
    case WM_VSCROLL:
        onVerticalScroll(help, window, wParam);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == ID_PRINT_GRAPH && HIWORD(wParam) == 0) {
            printHelpText(help.lines, window, help.lineCount);
        }
        return 0;
    case WM_DESTROY:
        return 0;  // the view outlives the window
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND openHelpWindow(const char* className, const char* caption, int x, int y) {
    return CreateWindowExA(0, className, caption, WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_VSCROLL, x, y, 640, 150,
                           mainWindowHandle(), nullptr, programInstance(), nullptr);
}

}  // namespace

HWND openInstructionsWindow() {
    return openHelpWindow(instructionsWindowClass, instructionsWindowCaption, 50, 215);
}

HWND openFunctionsWindow() {
    return openHelpWindow(functionsWindowCreateClass, functionsWindowCaption, 100, 235);
}

HelpTextView& instructionsView() {
    return instructionsState;
}

HelpTextView& functionsView() {
    return functionsState;
}

LRESULT CALLBACK InstructionsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return helpWindowProc(instructionsHelp(), window, message, wParam, lParam);
}

LRESULT CALLBACK FunctionsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return helpWindowProc(functionsHelp(), window, message, wParam, lParam);
}
