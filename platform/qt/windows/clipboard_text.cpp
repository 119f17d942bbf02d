// Text onto the clipboard, as the program's UTF-8 text.
#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/text_encoding.h"
#include "platform/win32.h"

BOOL WINAPI CopyTextToClipboard(const char* text) {
    QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard || !text) return FALSE;
    clipboard->setText(qtplatform::fromProgramText(text));
    return TRUE;
}
