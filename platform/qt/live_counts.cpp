// The live counts of the test hook (platform/testing_counts.h), from the layer's own tables.
#include <QApplication>
#include <QDialog>
#include <QWidget>

#include "platform/qt/files/file_handles.h"
#include "platform/qt/gdi/device_context.h"
#include "platform/qt/gdi/gdi_objects.h"
#include "platform/qt/windows/window_handles.h"
#include "platform/testing_counts.h"

namespace testing_hooks {

// Takes a snapshot by asking each table for its current size; nothing is cached between calls.
LiveCounts liveCounts() {
    LiveCounts counts;
    counts.windows = qtplatform::liveWindows().size();
    counts.gdiObjects = qtplatform::liveGdiObjectCount();
    counts.deviceContexts = static_cast<size_t>(qtplatform::liveDeviceContextCount());
    counts.openFiles = qtplatform::openFileCount();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A visible QDialog counts even when it is not modal, while other top-level widgets count
        // only when modal. Hidden ones are left out, since a closed dialog's widget may still
        // exist.
        if (widget->isVisible() && (qobject_cast<QDialog*>(widget) != nullptr || widget->isModal())) ++counts.openModals;
    }
    return counts;
}

}  // namespace testing_hooks
