// The trackbar's state lives in its window record, with or without a widget: the range, the
// thumb's position and the page size. A widget, when there is one, shows the record and tells
// it of the user's moves.
#include <algorithm>

#include "platform/qt/windows/window_handles.h"

namespace qtplatform {

void (*showTrackbarRecord)(WindowRecord& record) = nullptr;

namespace {
void keepInRange(WindowRecord& record) {
    if (record.trackMax < record.trackMin) record.trackMax = record.trackMin;
    record.trackPos = std::clamp(record.trackPos, record.trackMin, record.trackMax);
}

void show(WindowRecord& record) {
    if (showTrackbarRecord && !record.withoutWidget) showTrackbarRecord(record);
}
}  // namespace

LRESULT trackbarProcedure(WindowRecord& record, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case TBM_GETPOS: return record.trackPos;
    case TBM_GETRANGEMIN: return record.trackMin;
    case TBM_GETRANGEMAX: return record.trackMax;
    case TBM_SETPOS:
        record.trackPos = static_cast<int>(lParam);
        keepInRange(record);
        show(record);
        return 0;
    case TBM_SETRANGEMIN:
        record.trackMin = static_cast<int>(lParam);
        if (record.trackMax < record.trackMin) record.trackMax = record.trackMin;
        keepInRange(record);
        show(record);
        return 0;
    case TBM_SETRANGEMAX:
        record.trackMax = static_cast<int>(lParam);
        if (record.trackMin > record.trackMax) record.trackMin = record.trackMax;
        keepInRange(record);
        show(record);
        return 0;
    case TBM_SETPAGESIZE:
        record.trackPage = std::max(1, static_cast<int>(lParam));
        show(record);
        return 0;
    default: return 0;
    }
}

void reportTrackbarMove(HWND trackbar, WORD request, int position) {
    WindowRecord* record = recordOf(trackbar);
    if (!record || !record->parent || record->destroying) return;
    record->trackPos = position;
    keepInRange(*record);
    SendMessageA(record->parent, WM_HSCROLL, MAKEWPARAM(request, static_cast<WORD>(record->trackPos)),
                 reinterpret_cast<LPARAM>(trackbar));
}

}  // namespace qtplatform
