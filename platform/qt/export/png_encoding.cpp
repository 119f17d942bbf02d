#include "platform/qt/export/png_encoding.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace qtplatform {

namespace {

void appendBigEndian(QByteArray& out, quint32 value) {
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

// Length, type, data, and the CRC of type and data.
void appendChunk(QByteArray& out, const char type[4], const QByteArray& data) {
    appendBigEndian(out, static_cast<quint32>(data.size()));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.constData() + typeAt),
                            static_cast<uInt>(data.size() + 4));
    appendBigEndian(out, static_cast<quint32>(crc));
}

// One row as PNG bytes, R G B (A) unpremultiplied. Pictures of 32-bit pixels, what the
// devices draw on, are read in place: a whole-image conversion would start Qt's worker threads
// for a picture this size, which costs more than the encoding itself.
void pngRow(const QImage& image, int y, bool alpha, unsigned char* out) {
    const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width();
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = pixels[x];
        *out++ = static_cast<unsigned char>(qRed(pixel));
        *out++ = static_cast<unsigned char>(qGreen(pixel));
        *out++ = static_cast<unsigned char>(qBlue(pixel));
        if (alpha) *out++ = static_cast<unsigned char>(qAlpha(pixel));
    }
}

}  // namespace

QByteArray encodePng(const QImage& source) {
    if (source.isNull()) return {};
    const bool alpha = source.hasAlphaChannel();
    const QImage::Format direct = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage image = source.format() == direct ? source : source.convertToFormat(direct);
    const int width = image.width(), height = image.height();
    const size_t rowBytes = static_cast<size_t>(width) * (alpha ? 4 : 3);

    z_stream stream{};
    // Level 3: as fast as the fastest on such pictures, and a little smaller.
    if (deflateInit(&stream, 3) != Z_OK) return {};
    QByteArray compressed;
    compressed.resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>((rowBytes + 1) * height))));
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = static_cast<uInt>(compressed.size());

    // Up: each byte minus the byte above it; the row above the first is zeros.
    std::vector<unsigned char> above(rowBytes, 0), row(rowBytes), filtered(rowBytes + 1);
    filtered[0] = 2;
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        pngRow(image, y, alpha, row.data());
        for (size_t i = 0; i < rowBytes; ++i) filtered[i + 1] = static_cast<unsigned char>(row[i] - above[i]);
        row.swap(above);
        stream.next_in = filtered.data();
        stream.avail_in = static_cast<uInt>(filtered.size());
        const bool last = y + 1 == height;
        ok = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH) == (last ? Z_STREAM_END : Z_OK);
    }
    const qsizetype compressedSize = static_cast<qsizetype>(stream.total_out);
    deflateEnd(&stream);
    if (!ok) return {};
    compressed.truncate(compressedSize);

    QByteArray header;
    appendBigEndian(header, static_cast<quint32>(width));
    appendBigEndian(header, static_cast<quint32>(height));
    const char depthTypeAndMethods[5] = {8, char(alpha ? 6 : 2), 0, 0, 0};  // no interlace
    header.append(depthTypeAndMethods, 5);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

}  // namespace qtplatform
