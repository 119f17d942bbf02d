// Build step: writes the application icon picture as a 32 x 32 RGBA PNG file for the desktop's
// icon theme, so the installed icon and the window icon are the same picture.
// The image data is stored uncompressed (deflate "stored" blocks); at this size that is tiny.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "shell/icon/app_icon_picture.h"

namespace {

std::uint32_t crc32(const std::vector<unsigned char>& bytes, size_t from) {
    std::uint32_t crc = 0xffffffffu;
    for (size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xffffffffu;
}

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void putChunk(std::vector<unsigned char>& file, const char type[4], const std::vector<unsigned char>& data) {
    putBigEndian(file, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    file.insert(file.end(), typed.begin(), typed.end());
    putBigEndian(file, crc32(typed, 0));
}

std::vector<unsigned char> zlibStored(const std::vector<unsigned char>& raw) {
    std::vector<unsigned char> out = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t length = raw.size() - at < 65535 ? raw.size() - at : 65535;
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<unsigned char>(length));
        out.push_back(static_cast<unsigned char>(length >> 8));
        out.push_back(static_cast<unsigned char>(~length));
        out.push_back(static_cast<unsigned char>(~length >> 8));
        out.insert(out.end(), raw.begin() + at, raw.begin() + at + length);
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> raw;
    for (int y = 0; y < appIconSize; ++y) {
        raw.push_back(0);  // filter type: none
        for (int x = 0; x < appIconSize; ++x) {
            const std::uint32_t argb = appIconPixel(x, y);
            raw.push_back(static_cast<unsigned char>(argb >> 16));
            raw.push_back(static_cast<unsigned char>(argb >> 8));
            raw.push_back(static_cast<unsigned char>(argb));
            raw.push_back(static_cast<unsigned char>(argb >> 24));
        }
    }
    std::vector<unsigned char> header;
    putBigEndian(header, appIconSize);
    putBigEndian(header, appIconSize);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits per channel, RGBA

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", zlibStored(raw));
    putChunk(file, "IEND", {});

    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
