// Sent messages: SendMessageA calls the procedure at once; DefWindowProcA and the window texts.
#include <algorithm>
#include <cstring>

#include "platform/qt/windows/window_handles.h"
#include "platform/qt/text_encoding.h"

namespace qtplatform {
// Delivers a message on the caller's own stack, so the sender has the answer as soon as the call
// returns. The handle is looked up first, and an unknown one answers 0. Top-level windows and
// custom children go to their class's procedure, or to DefWindowProcA when the class has none;
// other kinds go to the built-in control code. DefWindowProcA holds the fallback behaviour: it
// keeps the caption in the record, validates an unpainted window and passes a right click or a
// wheel turn on.
LRESULT callWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = recordOf(window);
    if (!record) return 0;
    if (record->kind != WindowKind::TopLevel && record->kind != WindowKind::CustomChild)
        return builtInProcedure(*record, message, wParam, lParam);
    WNDPROC procedure = record->windowClass.procedure;
    return procedure ? procedure(window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT builtInProcedure(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    if (record.kind == WindowKind::Trackbar) return trackbarProcedure(record, message, wParam, lParam);
    if (record.withoutWidget) return controlWithoutWidgetProcedure(record, message, wParam, lParam);
#if QVT_WITH_WIDGETS
    return controlProcedure(record.handle, message, wParam, lParam);
#else
    return 0;  // every control is made without a widget
#endif
}

// The parent's handler runs inside this call and may destroy the child, so the record is not read
// again after the send. The low word of wParam carries the control's id and the high word the
// code.
void notifyParent(HWND child, WORD code) {
    WindowRecord* record = recordOf(child);
    if (!record || !record->parent || record->destroying) return;
    SendMessageA(record->parent, WM_COMMAND, MAKEWPARAM(record->id, code), reinterpret_cast<LPARAM>(child));
}
}  // namespace qtplatform

using namespace qtplatform;

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return callWindowProcedure(window, message, wParam, lParam);
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = recordOf(window);
    if (!record) return 0;
    if (record->kind != WindowKind::TopLevel && record->kind != WindowKind::CustomChild)
        return builtInProcedure(*record, message, wParam, lParam);
    switch (message) {
        // Destruction is only the default: a procedure that answers WM_CLOSE without passing it on
        // keeps its window.
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            record->caption = text ? text : "";
            showCaption(*record);
            return TRUE;
        }
        case WM_GETTEXT: {
            char* out = reinterpret_cast<char*>(lParam);
            // wParam is unsigned, so a size of 0 has to leave here: wParam - 1 below would wrap to
            // a huge count.
            if (!out || wParam == 0) return 0;
            // One place is kept for the terminator: with wParam 4 the caption "Hello" is copied as
            // "Hel" and 3 is returned.
            size_t count = std::min<size_t>(record->caption.size(), wParam - 1);
            std::memcpy(out, record->caption.data(), count);
            out[count] = '\0';
            return static_cast<LRESULT>(count);
        }
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(record->caption.size());
        case WM_PAINT: {  // a procedure that does not paint still validates its window
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_RBUTTONUP: {  // the right button's release asks for the window's context menu
            // The button message holds client coordinates, but WM_CONTEXTMENU carries screen
            // coordinates, hence the conversion before the send.
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(window, &at);
            SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(at.x, at.y));
            return 0;
        }
        case WM_MOUSEWHEEL: scrollByWheel(window, GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
        default: return 0;
    }
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
    if (!recordOf(window)) return FALSE;
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    // Terminated before the send, so the caller gets an empty string even when the window is
    // unknown or its procedure leaves WM_GETTEXT unanswered.
    buffer[0] = '\0';
    if (!recordOf(window)) return 0;
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND window) {
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}
