// The registry of live windows: handle -> record, and the lookups built on it.
#include "platform/qt/windows/window_handles.h"

#include <QWidget>
#include <map>
#include <memory>

namespace qtplatform {
namespace {
// Ordered by handle, and handles grow, so iteration runs in creation order.
std::map<uintptr_t, std::unique_ptr<WindowRecord>>& records() {
    static std::map<uintptr_t, std::unique_ptr<WindowRecord>> table;
    return table;
}
uintptr_t nextHandle = 0x1000;
const char* const kHandleProperty = "qvtWindowHandle";
}  // namespace

WindowRecord* recordOf(HWND window) {
    auto found = records().find(reinterpret_cast<uintptr_t>(window));
    return found == records().end() ? nullptr : found->second.get();
}

QWidget* widgetOf(HWND window) {
    WindowRecord* record = recordOf(window);
    return record ? record->widget.data() : nullptr;
}

QWidget* clientWidgetOf(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record) return nullptr;
    return record->client ? record->client.data() : record->widget.data();
}

HWND windowOfWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QVariant value = w->property(kHandleProperty);
        if (value.isValid()) {
            HWND handle = reinterpret_cast<HWND>(value.value<quintptr>());
            if (recordOf(handle)) return handle;
        }
        if (w->isWindow()) break;  // a dialog on top of our window is not part of it
    }
    return nullptr;
}

bool hasClientArea(const WindowRecord& record) {
    return record.kind == WindowKind::TopLevel || record.kind == WindowKind::CustomChild;
}

WindowRecord& addWindowRecord() {
    nextHandle += 4;
    auto record = std::make_unique<WindowRecord>();
    record->handle = reinterpret_cast<HWND>(nextHandle);
    WindowRecord& ref = *record;
    records()[nextHandle] = std::move(record);
    return ref;
}

void tagWidget(QWidget* widget, HWND window) {
    widget->setProperty(kHandleProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(window)));
}

void removeWindowRecord(HWND window) { records().erase(reinterpret_cast<uintptr_t>(window)); }

std::vector<HWND> liveWindows() {
    std::vector<HWND> all;
    for (auto& entry : records()) all.push_back(entry.second->handle);
    return all;
}

std::vector<HWND> childrenOf(HWND window) {
    std::vector<HWND> found;
    for (auto& entry : records())
        if (entry.second->parent == window && window) found.push_back(entry.second->handle);
    return found;
}

std::vector<HWND> ownedBy(HWND window) {
    std::vector<HWND> found;
    for (auto& entry : records())
        if (entry.second->owner == window && window) found.push_back(entry.second->handle);
    return found;
}

}  // namespace qtplatform
