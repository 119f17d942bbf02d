// The PNG encoder of exported pictures: what Qt's own reader decodes is the image, pixel for
// pixel, for opaque and translucent images and for sizes that end rows at odd byte counts.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/export/png_encoding.h"

namespace {

QImage drawing(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(0, 0, 255));
    painter.drawLine(0, 0, width - 1, height - 1);
    painter.setPen(QColor(255, 0, 0, 128));
    painter.drawLine(0, height - 1, width - 1, 0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(QRectF(width / 4.0, height / 4.0, width / 2.0, height / 2.0));
    painter.end();
    // A column that differs from row to row, so the "Up" filter has more than zeros to carry.
    for (int y = 0; y < height; ++y) image.setPixel(width / 2, y, qRgba(y % 256, 255 - y % 256, 7, 255));
    return image;
}

// Pixels no deflate can shrink: the encoder's output room must hold its worst case.
QImage noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb(int(state >> 24), int(state >> 16) & 255, int(state >> 8) & 255));
        }
    }
    return image;
}

TEST(PngEncoding, DecodesToTheSamePixels) {
    struct Case {
        const char* shows;
        int width, height;
        QImage::Format format;
    } cases[] = {
        {"a graph-sized opaque picture", 1024, 768, QImage::Format_RGB32},
        {"one pixel", 1, 1, QImage::Format_RGB32},
        {"rows of an odd byte count", 17, 3, QImage::Format_RGB888},
        {"translucent pixels keep their alpha", 33, 20, QImage::Format_ARGB32},
        {"premultiplied alpha is written unpremultiplied", 40, 30, QImage::Format_ARGB32_Premultiplied},
        {"noise, in several bands", 700, 520, QImage::Format_Invalid},
    };
    for (const Case& c : cases) {
        const QImage image = c.format == QImage::Format_Invalid ? noise(c.width, c.height) : drawing(c.width, c.height, c.format);
        const QByteArray png = qtplatform::encodePng(image);
        ASSERT_FALSE(png.isEmpty()) << c.shows;
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << c.shows;
        const QImage decoded = QImage::fromData(png, "PNG");
        ASSERT_FALSE(decoded.isNull()) << c.shows;
        ASSERT_EQ(decoded.size(), image.size()) << c.shows;
        EXPECT_EQ(decoded.hasAlphaChannel(), image.hasAlphaChannel()) << c.shows;
        const QImage::Format compared = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        EXPECT_EQ(decoded.convertToFormat(compared), image.convertToFormat(compared)) << c.shows;
    }
}

// An opaque picture of `colours` colours: white, then one grey a column from black up.
QImage columns(int colours, int height) {
    QImage image(colours, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 1; x < colours; ++x) {
        for (int y = 0; y < height; ++y) image.setPixel(x, y, qRgb(x - 1, x - 1, (x - 1) / 2));
    }
    return image;
}

// The colour type byte of the IHDR chunk: 3 indexed, 2 RGB, 6 RGBA.
int colourType(const QByteArray& png) { return png.size() > 25 ? static_cast<unsigned char>(png[25]) : -1; }

TEST(PngEncoding, OpaquePicturesOfFewColoursAreIndexed) {
    struct Case {
        const char* shows;
        QImage image;
        int type;
    } cases[] = {
        {"two colours", columns(2, 300), 3},
        {"256 colours fill the palette", columns(256, 200), 3},
        {"257 colours do not fit", columns(257, 200), 2},
        {"a drawing with a gradient column", drawing(1024, 768, QImage::Format_RGB32), 2},
        {"a translucent picture keeps its alpha", drawing(40, 30, QImage::Format_ARGB32), 6},
    };
    for (const Case& c : cases) {
        const QByteArray png = qtplatform::encodePng(c.image);
        EXPECT_EQ(colourType(png), c.type) << c.shows;
        const QImage decoded = QImage::fromData(png, "PNG");
        ASSERT_EQ(decoded.size(), c.image.size()) << c.shows;
        const QImage::Format compared = c.image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        EXPECT_EQ(decoded.convertToFormat(compared), c.image.convertToFormat(compared)) << c.shows;
    }
}

TEST(PngEncoding, NullImageGivesNoBytes) {
    EXPECT_TRUE(qtplatform::encodePng(QImage()).isEmpty());
}

}  // namespace
