// The 8-bit texts and positions of the program against the texts Qt's controls hold (internal
// to platform/qt/).
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/win32.h"

namespace qtplatform {

// A control's text as its widget holds it, and back: a multi-line control's "\r\n" (or a lone
// "\r") is "\n" in the widget.
QString fromControlText(const char* text, bool multiLine);
QByteArray toControlText(const QString& text, bool multiLine);
// Positions of the program count a multi-line break as two characters ("\r\n"); a negative
// one is the end of the text.
int toWidgetPosition(const QString& text, int position, bool multiLine);
int toProgramPosition(const QString& text, int position, bool multiLine);
// WM_GETTEXT: copies as much of the text as the buffer holds, ending it with a zero byte.
LRESULT copyTextOut(const QByteArray& text, WPARAM size, LPARAM buffer);

}  // namespace qtplatform
