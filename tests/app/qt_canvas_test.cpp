#include "qt_app.h"
#include "qt_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace {

using zephal::Pen;
using zephal::PenMode;

constexpr zephal::Colour Red = zephal::colours::Red, White = zephal::colours::White, Navy = zephal::colours::Navy;

// Draws on a white 40 x 40 image through the canvas and gives back the image. 32-bit images take
// the canvas's own pixel path for thin lines and symbols, other formats the painter's.
template <class F>
QImage draw(F&& f, QImage img = {}, QImage::Format format = QImage::Format_RGB32) {
    qtApp();
    if (img.isNull()) {
        img = QImage(40, 40, format);
        img.fill(Qt::white);
    }
    {
        QPainter p(&img);
        QtCanvas c(p, img.size(), Pen{Red}, White);
        f(c);
    }
    return img;
}

bool inked(const QImage& img, int x, int y) { return img.pixelColor(x, y) != QColor(Qt::white); }

// The pixels that are not white, as their bounding box (left, top, right, bottom inclusive).
QRect inkBox(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (inked(img, x, y)) r = r.united(QRect(x, y, 1, 1));
    return r;
}

TEST(QtCanvasTest, LinesLeaveTheirEndPixel) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {{5, 5, 15, 5},  {5, 5, 5, 15},    {15, 5, 5, 5}, {5, 15, 5, 5},
                          {5, 5, 15, 15}, {20, 20, 10, 25}, {5, 5, 6, 5}};
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB16}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << format << ": " << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
            QImage img = draw([&](QtCanvas& k) { k.line(c.x1, c.y1, c.x2, c.y2); }, {}, format);
            EXPECT_TRUE(inked(img, c.x1, c.y1));
            EXPECT_FALSE(inked(img, c.x2, c.y2));
            const int sx = (c.x2 > c.x1) - (c.x2 < c.x1), sy = (c.y2 > c.y1) - (c.y2 < c.y1);
            if (std::abs(c.x2 - c.x1) == std::abs(c.y2 - c.y1) || c.x1 == c.x2 || c.y1 == c.y2) {
                EXPECT_TRUE(inked(img, c.x2 - sx, c.y2 - sy));  // the pixel before the end is set
            }
        }
        // A polyline sets every joint once: the next line starts there.
        QImage img = draw(
            [](QtCanvas& k) {
                k.moveTo(5, 5);
                k.lineTo(15, 5);
                k.lineTo(15, 15);
            },
            {}, format);
        EXPECT_TRUE(inked(img, 15, 5));
        EXPECT_FALSE(inked(img, 15, 15));
    }
}

TEST(QtCanvasTest, TheWaypointTriangle) {
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(format);
        QImage img = draw(
            [](QtCanvas& k) {
                k.setBrushColour(Navy);
                const zephal::CanvasPoint tri[3] = {{18, 22}, {22, 22}, {20, 18}};
                k.polygon(tri, 3);
            },
            {}, format);
        EXPECT_EQ(inkBox(img), QRect(QPoint(18, 18), QPoint(22, 22)));
        EXPECT_EQ(img.pixelColor(20, 22), QColor(Qt::red));         // outlined with the pen
        EXPECT_EQ(img.pixelColor(20, 20), QtCanvas::colour(Navy));  // filled with the brush
    }
}

// Wide and dotted lines are gathered and drawn later: a pen change must not restyle them
// (runways, the plan line and class-8 boundaries are followed by other pens).
TEST(QtCanvasTest, GatheredLinesKeepTheirOwnPen) {
    struct Case {
        Pen first;
        int rowsAcross;  // rows the first pen sets across its line
    };
    const Case cases[] = {{Pen{Red, 5}, 5}, {Pen{Red, 1, zephal::PenStyle::Dot}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.width);
        QImage img = draw([&](QtCanvas& k) {
            k.setPen(c.first);
            k.line(2, 20, 38, 20);
            k.setPen(Pen{Navy, 1});
            k.line(2, 35, 38, 35);
        });
        int navyAbove = 0;
        QRect red;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                navyAbove += img.pixelColor(x, y) == QtCanvas::colour(Navy);
                if (img.pixelColor(x, y) == QColor(Qt::red)) red = red.united(QRect(x, y, 1, 1));
            }
        EXPECT_EQ(navyAbove, 0);
        EXPECT_EQ(red.height(), c.rowsAcross);
        EXPECT_EQ(img.pixelColor(20, 35), QtCanvas::colour(Navy));
    }
}

TEST(QtCanvasTest, RectangleAndEllipseLeaveOutRightAndBottom) {
    QImage rect = draw([](QtCanvas& k) { k.rectangle(10, 12, 20, 30); });
    EXPECT_EQ(inkBox(rect), QRect(QPoint(10, 12), QPoint(19, 29)));
    EXPECT_EQ(rect.pixelColor(15, 20), QColor(Qt::white));  // filled with the brush
    EXPECT_EQ(rect.pixelColor(10, 20), QColor(Qt::red));

    QImage ell = draw([](QtCanvas& k) { k.ellipse(5, 5, 15, 15); });
    EXPECT_EQ(inkBox(ell), QRect(QPoint(5, 5), QPoint(14, 14)));

    QImage filled = draw([](QtCanvas& k) {
        k.setBrushColour(Navy);
        k.rectangle(10, 10, 20, 20);
    });
    EXPECT_EQ(filled.pixelColor(15, 15), QtCanvas::colour(Navy));
}

TEST(QtCanvasTest, InvertingTwiceRestoresTheImage) {
    QImage base(40, 40, QImage::Format_RGB32);
    base.fill(QColor(30, 120, 200));
    for (int i = 0; i < 40; ++i) base.setPixelColor(i, i, Qt::black);
    auto cross = [](QtCanvas& k) {
        k.setPen(Pen{Red, 1, zephal::PenStyle::Solid, PenMode::NotXor});
        k.line(0, 20, 40, 20);
        k.line(20, 0, 20, 40);
    };
    QImage once = draw(cross, base);
    EXPECT_NE(once, base);
    QImage twice = draw(cross, once);
    EXPECT_EQ(twice, base);
}

TEST(QtCanvasTest, FarPointsAreClippedAndTextIsOpaque) {
    QImage img = draw([](QtCanvas& k) { k.line(-1000000000, 20, 1000000000, 20); });
    EXPECT_TRUE(inked(img, 0, 20));
    EXPECT_TRUE(inked(img, 39, 20));

    QImage text(60, 30, QImage::Format_RGB32);
    text.fill(Qt::black);
    text = draw(
        [](QtCanvas& k) {
            zephal::TextExtent e = k.textExtent("AB");
            EXPECT_GT(e.w, 0);
            EXPECT_GT(e.h, 0);
            k.textOut(2, 2, "AB");
        },
        text);
    EXPECT_EQ(text.pixelColor(2, 2), QColor(Qt::white));  // the brush behind the text
}

TEST(QtCanvasTest, BitmapsKeepWhiteTransparent) {
    QImage img(70, 70, QImage::Format_RGB32);
    img.fill(Qt::green);
    img = draw([](QtCanvas& k) { k.drawBitmap(4, 4, zephal::Bitmap::VorDme); }, img);
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(img.pixelColor(6, 6), QColor(Qt::green));  // a white corner of the picture
    bool blue = false;
    for (int y = 4; y < 66; ++y)
        for (int x = 4; x < 66; ++x) blue = blue || img.pixelColor(x, y) == QColor(Qt::blue);
    EXPECT_TRUE(blue);
}

}  // namespace
