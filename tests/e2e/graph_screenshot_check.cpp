// Checks a screenshot of the graph window for the default graph: a blue frame, and inside it
// a blue parabola whose sides reach the top while its middle runs along the bottom.
// Usage: graph_screenshot_check SCREEN.png X Y WIDTH HEIGHT   (the graph window's rectangle)
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool isBlue(QRgb pixel) {
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) > 200;
}

struct Band {
    int count = 0;
    double minFraction = 1.0;  // 0 at the top of the frame, 1 at its bottom
    double meanFraction = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s SCREEN.png X Y WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const QImage screen(QString::fromLocal8Bit(argv[1]));
    if (screen.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QRect window = QRect(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]))
                             .intersected(screen.rect());
    const QImage image = screen.copy(window);
    const int w = image.width(), h = image.height();
    if (w < 100 || h < 100) {
        std::printf("FAIL: graph window area %dx%d too small\n", w, h);
        return 1;
    }

    // The frame: the outermost rows and columns that are mostly blue.
    std::vector<int> rowBlue(h, 0), columnBlue(w, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (isBlue(image.pixel(x, y))) {
                ++rowBlue[y];
                ++columnBlue[x];
            }
        }
    }
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < h; ++y) {
        if (rowBlue[y] > w * 4 / 10) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    for (int x = 0; x < w; ++x) {
        if (columnBlue[x] > h * 4 / 10) {
            if (left < 0) left = x;
            right = x;
        }
    }
    std::printf("window %dx%d at (%d, %d); frame x %d..%d, y %d..%d\n", w, h, window.x(), window.y(), left,
                right, top, bottom);
    if (top < 0 || left < 0 || bottom - top < 80 || right - left < 80) {
        std::printf("FAIL: no blue frame found\n");
        return 1;
    }

    // Inside the frame, away from its lines: blue pixels by vertical bands of the frame width.
    const int innerLeft = left + 3, innerRight = right - 3, innerTop = top + 3, innerBottom = bottom - 3;
    const double innerWidth = innerRight - innerLeft, innerHeight = innerBottom - innerTop;
    auto band = [&](double from, double to) {
        Band result;
        double sum = 0;
        for (int x = innerLeft + int(from * innerWidth); x <= innerLeft + int(to * innerWidth); ++x) {
            for (int y = innerTop; y <= innerBottom; ++y) {
                if (isBlue(image.pixel(x, y))) {
                    const double fraction = (y - innerTop) / innerHeight;
                    ++result.count;
                    sum += fraction;
                    result.minFraction = std::min(result.minFraction, fraction);
                }
            }
        }
        result.meanFraction = result.count > 0 ? sum / result.count : 0;
        return result;
    };
    const Band all = band(0.0, 1.0);
    const Band leftSide = band(0.25, 0.35);
    const Band middle = band(0.45, 0.55);
    const Band rightSide = band(0.65, 0.75);
    std::printf("inside: %d blue; left side %d (top %.2f, mean %.2f); middle %d (mean %.2f); right side %d (top %.2f, mean %.2f)\n",
                all.count, leftSide.count, leftSide.minFraction, leftSide.meanFraction, middle.count,
                middle.meanFraction, rightSide.count, rightSide.minFraction, rightSide.meanFraction);

    bool ok = true;
    auto expect = [&](bool condition, const char* what) {
        if (!condition) {
            std::printf("FAIL: %s\n", what);
            ok = false;
        }
    };
    expect(all.count >= 100, "too few blue curve pixels inside the frame");
    expect(leftSide.count > 0 && leftSide.minFraction < 0.2, "the left side of the curve does not reach the top");
    expect(rightSide.count > 0 && rightSide.minFraction < 0.2, "the right side of the curve does not reach the top");
    expect(middle.count > 0 && middle.meanFraction > 0.8, "the middle of the curve is not near the bottom");
    expect(middle.meanFraction > leftSide.meanFraction + 0.25 && middle.meanFraction > rightSide.meanFraction + 0.25,
           "the middle of the curve is not lower than its sides");
    std::printf(ok ? "OK: blue parabola inside the frame\n" : "screenshot check failed\n");
    return ok ? 0 : 1;
}
