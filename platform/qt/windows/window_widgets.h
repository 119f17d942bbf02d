// The Qt widgets behind our windows (internal to platform/qt/): the frame of a top-level
// window, and the client area that shows a window's backing image and turns Qt input into
// window messages.
#pragma once

#include <QWidget>

#include "platform/win32_types.h"

namespace qtplatform {

// A top-level window: holds the menu bar, the client area and the scroll bar, placed by hand
// so that sizes are known at once, before the window is shown.
class FrameWidget : public QWidget {
public:
    FrameWidget(HWND window, QWidget* ownerFrame);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;  // the close box sends WM_CLOSE
    void showEvent(QShowEvent* event) override;

private:
    HWND window_;
};

// The client area of a top-level window or of a child window of a registered class.
class ClientWidget : public QWidget {
public:
    ClientWidget(HWND window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool isFocusOfItsWindow() const;
    HWND window_;
};

// The virtual key of a Qt key, or 0 when there is none.
int virtualKeyOf(int qtKey);

}  // namespace qtplatform
