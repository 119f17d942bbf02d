// The 8-bit text of the layer's ...A calls, turned into Qt strings and back (internal to
// platform/qt/). The 8-bit text is UTF-8, the code page of Linux; bytes that are not valid
// UTF-8 (text written on a Windows-1252 system) are read as Windows-1252, never dropped.
#pragma once

#include <QByteArray>
#include <QString>

namespace qtplatform {

// length < 0: up to the terminating zero. A null text is empty.
QString fromProgramText(const char* text, int length = -1);
QString fromProgramText(const QByteArray& text);
QByteArray toProgramText(const QString& text);

}  // namespace qtplatform
