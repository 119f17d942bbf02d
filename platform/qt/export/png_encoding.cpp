#include "platform/qt/export/png_encoding.h"

#include "platform/qt/export/band_workers.h"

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
struct Band {
    int firstRow = 0;
    int rows = 0;
    bool last = false;
    z_stream stream{};
    bool started = false;
    // zlib's own memory for the band (its window, hash chains and buffer), handed out from one
    // block taken here, so that deflateInit2 can run on the band's worker: the hash table it
    // clears is then faulted in by the worker, beside the others, instead of by the caller.
    std::unique_ptr<unsigned char[]> zlibMemory;
    size_t zlibUsed = 0;
    // Left uninitialised: a page of these is first touched when deflate writes it, and a
    // zero-filled bound of the band's output would touch every one of them.
    std::unique_ptr<unsigned char[]> rowChunk;  // filtered rows handed to deflate at a time
    std::unique_ptr<unsigned char[]> deflated;
    size_t deflatedCapacity = 0;
    uLong adler = 1;  // of the band's filtered bytes
    uLong length = 0;
    bool ok = false;

    Band() = default;
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;
    ~Band() {
        if (started) deflateEnd(&stream);
    }
};

// Level 1: on pictures of lines and text, the larger levels cost several times as much for a
// file a fifth smaller.
constexpr int deflateLevel = 1;
constexpr int rowsPerChunk = 16;  // rows handed to deflate at a time, kept in the cache

constexpr int windowBits = 15;
constexpr int memoryLevel = 8;
// What deflateInit2 takes at these settings (its state, the window, the two hash arrays and
// the pending buffer: zlib's documented 2^(windowBits+2) + 2^(memLevel+9) bytes), with room
// to spare for the state and the alignment.
constexpr size_t zlibMemoryNeeded = (size_t{1} << (windowBits + 2)) + (size_t{1} << (memoryLevel + 9)) + 65536;

voidpf bandAllocate(voidpf opaque, uInt items, uInt size) {
    Band& band = *static_cast<Band*>(opaque);
    const size_t bytes = (static_cast<size_t>(items) * size + 15) & ~size_t{15};
    if (bytes > zlibMemoryNeeded - band.zlibUsed) return Z_NULL;  // deflateInit2 fails cleanly
    voidpf block = band.zlibMemory.get() + band.zlibUsed;
    band.zlibUsed += bytes;
    return block;
}

void bandFree(voidpf, voidpf) {}  // the block goes with the band

// The band's output room is deflate's bound for any settings (asked without a stream, which
// is made on the worker), with room for the sync flush's empty block.
void prepareBand(Band& band, size_t rowBytes) {
    const uLong input = static_cast<uLong>((rowBytes + 1) * band.rows);
    band.deflatedCapacity = deflateBound(Z_NULL, input) + 16;
    band.deflated.reset(new unsigned char[band.deflatedCapacity]);
    band.rowChunk.reset(new unsigned char[(rowBytes + 1) * rowsPerChunk]);
    band.zlibMemory.reset(new unsigned char[zlibMemoryNeeded]);
    band.stream.zalloc = bandAllocate;
    band.stream.zfree = bandFree;
    band.stream.opaque = &band;
}

void deflateBand(const QImage& image, PixelLayout layout, const Palette& palette, size_t rowBytes, Band& band) {
    z_stream& stream = band.stream;
    if (deflateInit2(&stream, deflateLevel, Z_DEFLATED, -windowBits, memoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.started = true;
    stream.next_out = band.deflated.get();
    stream.avail_out = static_cast<uInt>(band.deflatedCapacity);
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
        const uInt bytes = static_cast<uInt>((rowBytes + 1) * count);
        band.adler = adler32(band.adler, chunk, bytes);
        band.length += bytes;
        y += count;
        stream.next_in = chunk;
        stream.avail_in = bytes;
        const bool done = y == end;
        const int flush = !done ? Z_NO_FLUSH : band.last ? Z_FINISH : Z_SYNC_FLUSH;
        const int result = deflate(&stream, flush);
        ok = flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0;
    }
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
    for (const Band& band : bands) total += band.stream.total_out;
    out.reserve(static_cast<qsizetype>(total));
    out.append("\x78\x01", 2);  // deflate, 32 KiB window, fastest level: what level 1 writes
    uLong adler = 1;
    for (const Band& band : bands) {
        if (!band.ok) return {};
        out.append(reinterpret_cast<const char*>(band.deflated.get()), static_cast<qsizetype>(band.stream.total_out));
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
