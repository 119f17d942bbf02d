#include "platform/qt/text_encoding.h"

#include <cstring>

namespace qtplatform {

namespace {

// Windows-1252 at 0x80..0x9F; the five bytes it leaves undefined keep their C1 code points.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t windows1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : char16_t(byte);
}

// The length of the valid UTF-8 sequence at bytes[0] (1 to 4) and its code point, or 0 when
// the bytes there are not one: a stray continuation byte, a cut sequence, an overlong form,
// a surrogate or a code point past U+10FFFF.
int utf8Sequence(const unsigned char* bytes, int available, char32_t& codePoint) {
    unsigned char lead = bytes[0];
    int length;
    char32_t value;
    char32_t smallest;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (available < length) return 0;
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

}  // namespace

QString fromProgramText(const char* text, int length) {
    if (text == nullptr) return QString();
    if (length < 0) length = static_cast<int>(std::strlen(text));
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    QString result;
    result.reserve(length);
    for (int i = 0; i < length;) {
        char32_t codePoint = 0;
        int taken = utf8Sequence(bytes + i, length - i, codePoint);
        if (taken == 0) {
            result.append(QChar(windows1252(bytes[i])));
            ++i;
            continue;
        }
        if (codePoint < 0x10000) {
            result.append(QChar(char16_t(codePoint)));
        } else {
            char32_t rest = codePoint - 0x10000;
            result.append(QChar(char16_t(0xD800 + (rest >> 10))));
            result.append(QChar(char16_t(0xDC00 + (rest & 0x3FF))));
        }
        i += taken;
    }
    return result;
}

QString fromProgramText(const QByteArray& text) {
    return fromProgramText(text.constData(), static_cast<int>(text.size()));
}

QByteArray toProgramText(const QString& text) { return text.toUtf8(); }

}  // namespace qtplatform
