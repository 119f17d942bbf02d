// Build step: writes an icon picture as a SIZE x SIZE RGBA PNG file for the desktop's icon theme,
// so the installed icons and the window icon are the same picture and nothing binary is kept in
// the sources. Usage: qvt_write_icon_png app|file-type SIZE OUTPUT.png
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shell/icon/app_icon_picture.h"
#include "shell/icon/icon_scaling.h"

namespace {

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void putChunk(std::vector<unsigned char>& file, const char type[4], const std::vector<unsigned char>& data) {
    putBigEndian(file, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    putBigEndian(file, static_cast<std::uint32_t>(crc32(0, file.data() + typeAt, static_cast<uInt>(file.size() - typeAt))));
}

// The PNG file of a size x size picture of 0xAARRGGBB pixels; empty if deflating failed.
std::vector<unsigned char> pngFile(const std::vector<std::uint32_t>& pixels, int size) {
    std::vector<unsigned char> raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // filter type: none
        for (int x = 0; x < size; ++x) {
            const std::uint32_t argb = pixels[static_cast<std::size_t>(y) * size + x];
            raw.push_back(static_cast<unsigned char>(argb >> 16));
            raw.push_back(static_cast<unsigned char>(argb >> 8));
            raw.push_back(static_cast<unsigned char>(argb));
            raw.push_back(static_cast<unsigned char>(argb >> 24));
        }
    }
    uLongf deflatedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> deflated(deflatedSize);
    if (compress2(deflated.data(), &deflatedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    deflated.resize(deflatedSize);

    std::vector<unsigned char> header;
    putBigEndian(header, static_cast<std::uint32_t>(size));
    putBigEndian(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits per channel, RGBA

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", deflated);
    putChunk(file, "IEND", {});
    return file;
}

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s app|file-type SIZE OUTPUT.png (SIZE from %d to %d)\n", program,
                 iconMinimumSize, iconMaximumSize);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage(argv[0]);
    std::uint32_t (*picture)(int, int) = nullptr;
    if (std::strcmp(argv[1], "app") == 0) picture = appIconPixel;
    else if (std::strcmp(argv[1], "file-type") == 0) picture = fileTypeIconPixel;
    else return usage(argv[0]);
    char* end = nullptr;
    const long size = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || size < iconMinimumSize || size > iconMaximumSize) return usage(argv[0]);

    const std::vector<unsigned char> file = pngFile(scaledIcon(picture, static_cast<int>(size)), static_cast<int>(size));
    if (file.empty()) {
        std::fprintf(stderr, "%s: could not deflate the picture\n", argv[0]);
        return 1;
    }
    FILE* out = std::fopen(argv[3], "wb");
    if (out == nullptr) {
        std::perror(argv[3]);
        return 1;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[3]);
        return 1;
    }
    return 0;
}
