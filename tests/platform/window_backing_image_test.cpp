// A window whose backing image is made only when first needed (as without a display) must end
// up with exactly the picture of one whose image was made at once: each case runs the same
// steps on a hidden window both ways and compares the saved PNG and every client pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/export_dc.h"
#include "window_test_support.h"

namespace {
using namespace window_test;

void resize(HWND window, int width, int height) { MoveWindow(window, 20, 20, width, height, FALSE); }

void drawThroughWindowDc(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, x, y, x + 30, y + 20);
    ReleaseDC(window, dc);
}

// A window of a class whose background brush is deleted after the window is made, so a later
// resize fills its new part with another colour than the first (a new class each time, each
// with its own brush).
HBRUSH brushThatGoes = nullptr;

HWND windowWhoseBrushGoes() {
    static int classes = 0;
    static std::vector<std::string> names;
    names.push_back("BrushGoesWindow" + std::to_string(++classes));
    brushThatGoes = CreateSolidBrush(RGB(200, 40, 40));
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = names.back().c_str();
    wc.hbrBackground = brushThatGoes;
    if (!RegisterClassA(&wc)) return nullptr;
    return CreateWindowExA(0, wc.lpszClassName, "Brush", WS_OVERLAPPEDWINDOW, 20, 20, 200, 150, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

struct Steps {
    const char* shows;
    HWND (*make)();
    void (*use)(HWND window);
};

HWND recordingWindow() { return makeWindow(300, 260, false); }

const Steps cases[] = {
    {"resized a few times and never drawn: all background at the last size", recordingWindow,
     [](HWND w) {
         resize(w, 500, 400);
         resize(w, 200, 150);
         resize(w, 420, 330);
     }},
    {"drawn through GetDC, then made larger: the drawing stays, the rest is background",
     recordingWindow,
     [](HWND w) {
         resize(w, 200, 150);
         drawThroughWindowDc(w, 40, 30);
         resize(w, 360, 300);
         drawThroughWindowDc(w, 250, 200);
     }},
    {"painted through BeginPaint while hidden", recordingWindow,
     [](HWND w) {
         RECT area{50, 60, 90, 100};
         InvalidateRect(w, &area, TRUE);
         SendMessageA(w, WM_PAINT, 0, 0);
     }},
    {"scrolled before anything drew into it, then drawn and scrolled again", recordingWindow,
     [](HWND w) {
         ScrollWindow(w, 0, -32, nullptr, nullptr);
         drawThroughWindowDc(w, 10, 40);
         ScrollWindow(w, 12, 20, nullptr, nullptr);
     }},
    {"its class brush deleted, then made larger: the new part white, the old one the brush's",
     windowWhoseBrushGoes,
     [](HWND w) {
         resize(w, 260, 200);
         DeleteObject(brushThatGoes);
         resize(w, 400, 320);
     }},
};

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Picture {
    RECT client{};
    std::string png;  // as SaveWindowImageA writes it: the first thing to read the image
    std::vector<COLORREF> pixels;
};

Picture run(const Steps& steps, bool whenNeeded, const std::string& pngPath) {
    testing_hooks::makeBackingImagesWhenNeeded(whenNeeded);
    HWND window = steps.make();
    Picture picture;
    if (!window) return picture;
    steps.use(window);
    GetClientRect(window, &picture.client);
    if (SaveWindowImageA(window, pngPath.c_str())) picture.png = fileBytes(pngPath);
    std::remove(pngPath.c_str());
    for (int y = -1; y <= picture.client.bottom; ++y)
        for (int x = -1; x <= picture.client.right; ++x)
            picture.pixels.push_back(testing_hooks::clientPixel(window, x, y));
    DestroyWindow(window);
    testing_hooks::makeBackingImagesWhenNeeded(false);
    return picture;
}

class BackingImageWhenNeeded : public ::testing::Test {
protected:
    void SetUp() override { setHandler(squarePainter); }
    void TearDown() override {
        testing_hooks::makeBackingImagesWhenNeeded(false);
        cleanUp();
    }
};

TEST_F(BackingImageWhenNeeded, GivesThePictureOfAnImageMadeAtOnce) {
    const std::string path = ::testing::TempDir() + "backing_image_test.png";
    for (const Steps& steps : cases) {
        SCOPED_TRACE(steps.shows);
        Picture atOnce = run(steps, false, path);
        Picture whenNeeded = run(steps, true, path);
        ASSERT_FALSE(atOnce.png.empty());
        EXPECT_EQ(whenNeeded.client.right, atOnce.client.right);
        EXPECT_EQ(whenNeeded.client.bottom, atOnce.client.bottom);
        EXPECT_TRUE(whenNeeded.png == atOnce.png) << "the saved PNG files differ";
        EXPECT_TRUE(whenNeeded.pixels == atOnce.pixels) << "the client pixels differ";
    }
}

}  // namespace
