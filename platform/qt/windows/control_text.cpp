// The 8-bit texts and positions of the program against the texts Qt's controls hold.
#include "platform/qt/windows/control_text.h"

#include <QTextDocument>
#include <algorithm>
#include <cstring>

#include "platform/qt/text_encoding.h"

namespace qtplatform {

// Multi-line controls keep "\r\n" line breaks in their 8-bit text, as the program stores them;
// the widget holds "\n" alone. Both conversions are one pass, so a text of millions of lines
// takes no longer than its length.
QString fromControlText(const char* text, bool multiLine) {
    if (!multiLine || text == nullptr) return fromProgramText(text);
    QByteArray bytes;
    const size_t length = std::strlen(text);
    bytes.reserve(static_cast<qsizetype>(length));
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != '\r') {
            bytes.append(text[i]);
        } else if (i + 1 >= length || text[i + 1] != '\n') {
            bytes.append('\n');  // a lone carriage return breaks the line too
        }
    }
    return fromProgramText(bytes);
}

QByteArray toControlText(const QString& text, bool multiLine) {
    QByteArray bytes = toProgramText(text);
    if (!multiLine) return bytes;
    const qsizetype breaks = bytes.count('\n');
    if (breaks == 0) return bytes;
    QByteArray out;
    out.reserve(bytes.size() + breaks);
    for (char c : bytes) {
        if (c == '\n') out.append('\r');
        out.append(c);
    }
    return out;
}

QString documentText(const QTextDocument& document) {
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Positions of the program count a multi-line break as two characters ("\r\n").
int toWidgetPosition(const QString& text, int position, bool multiLine) {
    if (position < 0) return static_cast<int>(text.size());
    if (!multiLine) return std::min<int>(position, static_cast<int>(text.size()));
    int counted = 0, i = 0;
    for (; i < text.size(); ++i) {
        int step = text[i] == QLatin1Char('\n') ? 2 : 1;
        if (counted + step > position) break;
        counted += step;
    }
    return i;
}

int toProgramPosition(const QString& text, int position, bool multiLine) {
    if (!multiLine) return position;
    return position + static_cast<int>(text.left(position).count(QLatin1Char('\n')));
}

LRESULT copyTextOut(const QByteArray& text, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    size_t count = std::min<size_t>(static_cast<size_t>(text.size()), size - 1);
    std::memcpy(out, text.constData(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

}  // namespace qtplatform
