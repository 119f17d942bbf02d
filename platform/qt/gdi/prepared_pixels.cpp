/*
 * Allocates and whitens one picture's memory on a background thread, then hands it over wrapped in
 * a QImage. A single process-wide slot holds the thread, the buffer and its size. preparePixels
 * fills the slot and takePreparedImage empties it, after which it can be filled again.
 */
#include "platform/qt/gdi/prepared_pixels.h"

#include <sched.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace qtplatform {
namespace {

// The mutex serialises the two public functions. The maker thread writes pixels without it, so
// pixels may be read only when no maker is running or after joining it.
struct PreparedPixels {
    std::mutex mutex;
    std::thread maker;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;

    ~PreparedPixels() {
        // Destroying a joinable std::thread terminates the program, so a picture nobody took is
        // waited for and freed.
        if (maker.joinable()) maker.join();
        std::free(pixels);
    }
};

PreparedPixels& prepared() {
    static PreparedPixels one;
    return one;
}

bool severalProcessors() {
    // Counts the processors this process may be scheduled on, not those of the machine.
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 1;
}

// Rows of QImage's own layout for RGB32: four bytes a pixel, no padding.
size_t bytesFor(int width, int height) { return size_t(width) * size_t(height) * 4; }

void freePixels(void* pixels) { std::free(pixels); }

}  // namespace

void preparePixels(int width, int height) {
    PreparedPixels& ahead = prepared();
    std::lock_guard<std::mutex> lock(ahead.mutex);
    // A finished thread stays joinable until it is joined, so the slot counts as occupied until
    // the picture is taken.
    if (width <= 0 || height <= 0 || ahead.maker.joinable() || ahead.pixels || !severalProcessors()) return;
    ahead.width = width;
    ahead.height = height;
    try {
        ahead.maker = std::thread([&ahead, width, height] {
            // White in RGB32 is every byte 0xFF.
            const size_t bytes = bytesFor(width, height);
            auto* pixels = static_cast<unsigned char*>(std::malloc(bytes));
            if (pixels) std::memset(pixels, 0xFF, bytes);
            ahead.pixels = pixels;  // read only after the join
        });
    } catch (const std::system_error&) {
        // No thread to spare: the image DC makes its picture itself.
    }
}

std::unique_ptr<QImage> takePreparedImage(int width, int height) {
    PreparedPixels& ahead = prepared();
    std::lock_guard<std::mutex> lock(ahead.mutex);
    // Joining under the lock cannot deadlock, because the maker never locks the mutex.
    if (ahead.maker.joinable()) ahead.maker.join();
    unsigned char* pixels = ahead.pixels;
    // Ownership leaves the slot here, so the destructor cannot free the buffer a second time.
    ahead.pixels = nullptr;
    if (!pixels) return nullptr;
    if (width != ahead.width || height != ahead.height) {
        std::free(pixels);
        return nullptr;
    }
    // The QImage uses the buffer without copying it and calls freePixels once its last copy is
    // gone.
    auto image = std::make_unique<QImage>(pixels, width, height, qsizetype(width) * 4, QImage::Format_RGB32,
                                          freePixels, pixels);
    // A null image has not taken over the buffer, so it is freed here.
    if (image->isNull()) {
        image.reset();
        std::free(pixels);
    }
    return image;
}

}  // namespace qtplatform
