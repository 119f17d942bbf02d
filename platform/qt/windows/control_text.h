// The 8-bit texts and positions of the program against the texts Qt's controls hold (internal
// to platform/qt/).
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

#include "platform/win32.h"

namespace qtplatform {

// A control's text as its widget holds it, and back: a multi-line control's "\r\n" (or a lone
// "\r") is "\n" in the widget.
QString fromControlText(const char* text, bool multiLine);
QByteArray toControlText(const QString& text, bool multiLine);
// Positions of the program count a multi-line break as two characters ("\r\n"); a negative
// one is the end of the text.
// A multi-line control's text exactly as its document holds it, with only the breaks between
// paragraphs read as "\n". QTextDocument::toPlainText would also turn no-break spaces into
// plain ones and line separators into breaks, which would change a text on its way through.
QString documentText(const QTextDocument& document);
int toWidgetPosition(const QString& text, int position, bool multiLine);
int toProgramPosition(const QString& text, int position, bool multiLine);
// WM_GETTEXT: copies as much of the text as the buffer holds, ending it with a zero byte.
LRESULT copyTextOut(const QByteArray& text, WPARAM size, LPARAM buffer);

}  // namespace qtplatform
