#include "platform/qt/export/png_encoding.h"

#include "platform/qt/export/band_workers.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace qtplatform {

namespace {

void appendBigEndian(QByteArray& out, quint32 value) {
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

// Length, type, data, and the CRC of type and data.
void appendChunk(QByteArray& out, const char type[4], const char* data, qsizetype size) {
    appendBigEndian(out, static_cast<quint32>(size));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data, size);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.constData() + typeAt),
                            static_cast<uInt>(size + 4));
    appendBigEndian(out, static_cast<quint32>(crc));
}

// The colours of an opaque picture that has at most 256 of them, in the order they first
// appear, with an open-addressed table from colour to index for the rows to look up.
class Palette {
public:
    static constexpr int largest = 256;

    // Adds the colours of rows [first, end) to this palette; false once they make more colours
    // than an indexed PNG holds.
    bool collect(const QImage& image, int first, int end) {
        const int width = image.width();
        for (int y = first; y < end; ++y) {
            const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            QRgb last = pixels[0] | 0xff000000u;
            if (!insert(last)) return false;
            for (int x = 1; x < width; ++x) {
                const QRgb pixel = pixels[x] | 0xff000000u;
                if (pixel == last) continue;  // most pixels repeat the one before
                last = pixel;
                if (!insert(pixel)) return false;
            }
        }
        return true;
    }

    // Adds another palette's colours, in their order; false when the two hold too many.
    bool merge(const Palette& other) {
        for (int i = 0; i < other.count_; ++i) {
            if (!insert(other.colours_[i])) return false;
        }
        return true;
    }

    unsigned char indexOf(QRgb pixel) const {
        pixel |= 0xff000000u;
        for (unsigned slot = hash(pixel);; slot = (slot + 1) & mask) {
            if (slots_[slot].colour == pixel) return slots_[slot].index;
        }
    }

    // The PLTE chunk's data: R G B of each colour in index order.
    QByteArray entries() const {
        QByteArray out;
        for (int i = 0; i < count_; ++i) {
            const QRgb colour = colours_[i];
            const char rgb[3] = {char(qRed(colour)), char(qGreen(colour)), char(qBlue(colour))};
            out.append(rgb, 3);
        }
        return out;
    }

private:
    // Every stored colour has its alpha bits set, so colour 0 marks an empty slot.
    struct Slot {
        QRgb colour;
        unsigned char index;
    };
    static constexpr unsigned mask = 1023;  // four slots a colour: short probes

    static unsigned hash(QRgb colour) { return (colour * 2654435761u) >> 22; }

    bool insert(QRgb colour) {
        unsigned slot = hash(colour);
        for (; slots_[slot].colour != 0; slot = (slot + 1) & mask) {
            if (slots_[slot].colour == colour) return true;
        }
        if (count_ == largest) return false;
        slots_[slot] = Slot{colour, static_cast<unsigned char>(count_)};
        colours_[count_++] = colour;
        return true;
    }

    std::array<Slot, mask + 1> slots_{};
    std::array<QRgb, largest> colours_{};
    int count_ = 0;
};

enum class PixelLayout { Indexed, Rgb, Rgba };

// One row as PNG bytes: palette indices, or R G B (A) unpremultiplied. Pictures of 32-bit
// pixels, what the devices draw on, are read in place: a whole-image conversion would start
// Qt's worker threads for a picture this size, which costs more than the encoding itself.
void pngRow(const QImage& image, int y, PixelLayout layout, const Palette& palette, unsigned char* out) {
    const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width();
    switch (layout) {
    case PixelLayout::Indexed: {
        QRgb last = pixels[0];
        unsigned char index = palette.indexOf(last);
        for (int x = 0; x < width; ++x) {
            if (pixels[x] != last) {
                last = pixels[x];
                index = palette.indexOf(last);
            }
            out[x] = index;
        }
        break;
    }
    case PixelLayout::Rgb:
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = pixels[x];
            *out++ = static_cast<unsigned char>(qRed(pixel));
            *out++ = static_cast<unsigned char>(qGreen(pixel));
            *out++ = static_cast<unsigned char>(qBlue(pixel));
        }
        break;
    case PixelLayout::Rgba:
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = pixels[x];
            *out++ = static_cast<unsigned char>(qRed(pixel));
            *out++ = static_cast<unsigned char>(qGreen(pixel));
            *out++ = static_cast<unsigned char>(qBlue(pixel));
            *out++ = static_cast<unsigned char>(qAlpha(pixel));
        }
        break;
    }
}

// A band of rows deflated on its own, so that bands can be compressed side by side: a raw
// deflate stream that ends on a byte boundary (a sync flush) for every band but the last,
// whose stream ends the whole data. Their concatenation is one valid deflate stream. All its
// memory is taken before the bands are handed to the workers, which allocate nothing.
// ISA-L's deflate at its fastest level: about nine times zlib's speed at level 1 on these
// pictures, for a file a little smaller.
struct Band {
    int firstRow = 0;
    int rows = 0;
    bool last = false;
    // Left uninitialised here (the worker sets the stream up, so its pages are first touched
    // there, beside the others); a page of the output is first touched when deflate writes it.
    std::unique_ptr<isal_zstream> stream;
    std::unique_ptr<unsigned char[]> levelMemory;  // the level's hash table and token buffer
    std::unique_ptr<unsigned char[]> rowChunk;     // filtered rows handed to deflate at a time
    std::unique_ptr<unsigned char[]> deflated;
    size_t deflatedCapacity = 0;
    size_t deflatedLength = 0;
    uLong adler = 1;  // of the band's filtered bytes
    uLong length = 0;
    bool ok = false;

    Band() = default;
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;
};

constexpr int deflateLevel = 1;
constexpr size_t levelMemoryNeeded = ISAL_DEF_LVL1_SMALL;  // larger buffers are no faster here
constexpr int rowsPerChunk = 16;  // rows handed to deflate at a time, kept in the cache

// Room for the band's output: what a stored (uncompressed) deflate of it takes, the worst any
// deflate writes, with room for block headers and the sync flush's empty block.
size_t deflatedBound(size_t input) { return input + input / 8 + 1024; }

void prepareBand(Band& band, size_t rowBytes) {
    const size_t input = (rowBytes + 1) * static_cast<size_t>(band.rows);
    band.deflatedCapacity = deflatedBound(input);
    band.deflated.reset(new unsigned char[band.deflatedCapacity]);
    band.rowChunk.reset(new unsigned char[(rowBytes + 1) * rowsPerChunk]);
    band.stream.reset(new isal_zstream);
    band.levelMemory.reset(new unsigned char[levelMemoryNeeded]);
}

void deflateBand(const QImage& image, PixelLayout layout, const Palette& palette, size_t rowBytes, Band& band) {
    isal_zstream& stream = *band.stream;
    isal_deflate_init(&stream);
    stream.level = deflateLevel;
    stream.level_buf = band.levelMemory.get();
    stream.level_buf_size = static_cast<uint32_t>(levelMemoryNeeded);
    stream.gzip_flag = IGZIP_DEFLATE;  // raw: the zlib header and checksum are written once for all bands
    stream.next_out = band.deflated.get();
    stream.avail_out = static_cast<uint32_t>(band.deflatedCapacity);
    // Each row with filter "None": on drawings, long runs of one colour deflate as well as any
    // filter makes them, and nothing has to be computed.
    unsigned char* chunk = band.rowChunk.get();
    bool ok = true;
    for (int y = band.firstRow, end = band.firstRow + band.rows; y < end && ok;) {
        const int count = std::min(rowsPerChunk, end - y);
        for (int i = 0; i < count; ++i) {
            unsigned char* row = chunk + (rowBytes + 1) * i;
            row[0] = 0;
            pngRow(image, y + i, layout, palette, row + 1);
        }
        const uint32_t bytes = static_cast<uint32_t>((rowBytes + 1) * count);
        band.adler = isal_adler32(static_cast<uint32_t>(band.adler), chunk, bytes);
        band.length += bytes;
        y += count;
        stream.next_in = chunk;
        stream.avail_in = bytes;
        const bool done = y == end;
        stream.end_of_stream = done && band.last ? 1 : 0;
        stream.flush = done && !band.last ? SYNC_FLUSH : NO_FLUSH;
        // With room for the worst case, one call takes the whole chunk; a full output buffer
        // before that would be a fault of the bound, and the band is then not written.
        ok = isal_deflate(&stream) == COMP_OK && stream.avail_in == 0 && stream.avail_out > 0;
    }
    // Everything given, flushed to a byte boundary or ended: nothing is left inside the stream.
    const int state = stream.internal_state.state;
    ok = ok && (band.last ? state == ZSTATE_END : state == ZSTATE_NEW_HDR);
    band.deflatedLength = band.deflatedCapacity - stream.avail_out;
    band.ok = ok;
}

int bandStart(int height, int bands, int band) { return static_cast<int>(static_cast<long long>(height) * band / bands); }

// The palette of an opaque picture, collected band by band and joined in band order (so the
// order of first appearance, row by row); false when it has more than 256 colours.
bool collectPalette(const QImage& image, Palette& palette) {
    const int height = image.height();
    const int bands = bandCountFor(height);
    std::vector<Palette> parts(bands);
    std::vector<char> fits(bands, 0);
    forEachBand(bands, [&](int i) {
        fits[i] = parts[i].collect(image, bandStart(height, bands, i), bandStart(height, bands, i + 1));
    });
    for (int i = 0; i < bands; ++i) {
        if (!fits[i] || !palette.merge(parts[i])) return false;
    }
    return true;
}

// The zlib stream of the filtered rows: the bands deflated side by side on the usable
// processors (a picture of a few rows in one band), joined, with the Adler-32 of all rows.
QByteArray zlibStream(const QImage& image, PixelLayout layout, const Palette& palette, size_t rowBytes) {
    const int height = image.height();
    const int bandCount = bandCountFor(height);
    std::vector<Band> bands(bandCount);
    for (int i = 0; i < bandCount; ++i) {
        bands[i].firstRow = bandStart(height, bandCount, i);
        bands[i].rows = bandStart(height, bandCount, i + 1) - bands[i].firstRow;
        bands[i].last = i + 1 == bandCount;
        prepareBand(bands[i], rowBytes);
    }
    forEachBand(bandCount, [&](int i) { deflateBand(image, layout, palette, rowBytes, bands[i]); });

    QByteArray out;
    size_t total = 2 + 4;
    for (const Band& band : bands) total += band.deflatedLength;
    out.reserve(static_cast<qsizetype>(total));
    out.append("\x78\x01", 2);  // deflate, 32 KiB window (ISA-L's history), fastest level
    uLong adler = 1;
    for (const Band& band : bands) {
        if (!band.ok) return {};
        out.append(reinterpret_cast<const char*>(band.deflated.get()), static_cast<qsizetype>(band.deflatedLength));
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    appendBigEndian(out, static_cast<quint32>(adler));
    return out;
}

}  // namespace

QByteArray encodePng(const QImage& source) {
    if (source.isNull()) return {};
    const bool alpha = source.hasAlphaChannel();
    const QImage::Format direct = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage image = source.format() == direct ? source : source.convertToFormat(direct);
    const int width = image.width(), height = image.height();

    Palette palette;
    const PixelLayout layout = alpha ? PixelLayout::Rgba : collectPalette(image, palette) ? PixelLayout::Indexed : PixelLayout::Rgb;
    const size_t rowBytes = static_cast<size_t>(width) * (layout == PixelLayout::Indexed ? 1 : layout == PixelLayout::Rgb ? 3 : 4);
    const QByteArray compressed = zlibStream(image, layout, palette, rowBytes);
    if (compressed.isEmpty()) return {};

    QByteArray header;
    appendBigEndian(header, static_cast<quint32>(width));
    appendBigEndian(header, static_cast<quint32>(height));
    const char colourType = layout == PixelLayout::Indexed ? 3 : layout == PixelLayout::Rgb ? 2 : 6;
    const char depthTypeAndMethods[5] = {8, colourType, 0, 0, 0};  // no interlace
    header.append(depthTypeAndMethods, 5);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(compressed.size() + 1024);
    appendChunk(png, "IHDR", header.constData(), header.size());
    if (layout == PixelLayout::Indexed) {
        const QByteArray entries = palette.entries();
        appendChunk(png, "PLTE", entries.constData(), entries.size());
    }
    appendChunk(png, "IDAT", compressed.constData(), compressed.size());
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace qtplatform
