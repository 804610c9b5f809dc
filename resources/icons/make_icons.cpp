// Draws the pictures of the grids' image list (image_NN.png, 16 x 16, transparent) into the
// current folder. Run once by hand when a picture changes; the PNG files are committed:
//   g++ -std=c++20 -fPIC make_icons.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_icons && ./make_icons
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <cmath>
#include <functional>
#include <map>

namespace {

constexpr int S = 16;

// The first corner lies to the right of the centre and the others follow every 60 degrees, so the
// figure has points left and right and flat edges above and below. With centre 8 and radius 6 the
// first corner is (14, 8).
QPolygonF hexagon(double cx, double cy, double r) {
    QPolygonF p;
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI / 3 * i;
        p << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return p;
}

// A larger inset gives a smaller triangle: 2 puts the corners at (8,2), (14,13) and (2,13), and 4
// at (8,4), (12,11) and (4,11).
QPolygonF triangle(double inset) {
    return QPolygonF({QPointF(8, inset), QPointF(S - inset, S - inset - 1), QPointF(inset, S - inset - 1)});
}

void ndb(QPainter& p) {
    const QColor c(128, 0, 64);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
    for (int i = 0; i < 12; ++i) {
        const double a = M_PI / 6 * i;
        // Twelve dots, one every 30 degrees. With radius 6 and dot radius 0.9 the ring reaches 6.9
        // from the centre and stays inside the picture.
        p.drawEllipse(QPointF(8 + 6 * std::cos(a), 8 + 6 * std::sin(a)), 0.9, 0.9);
    }
}

void vor(QPainter& p) {
    p.setPen(QPen(QColor(0, 60, 170), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(hexagon(8, 8, 6));
    p.setBrush(QColor(0, 60, 170));
    p.drawEllipse(QPointF(8, 8), 1.2, 1.2);
}

void vorDme(QPainter& p) {
    p.setPen(QPen(QColor(0, 60, 170), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.drawPolygon(hexagon(8, 8, 4.5));
    p.setBrush(QColor(0, 60, 170));
    p.drawEllipse(QPointF(8, 8), 1, 1);
}

void airport(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 20, 150));
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setBrush(Qt::white);
    // The bar is drawn around the origin, so the painter is moved to the centre and turned first;
    // restore puts the coordinates back for whatever is drawn next.
    p.save();
    p.translate(8, 8);
    p.rotate(-35);
    p.drawRect(QRectF(-1.3, -5.5, 2.6, 11));
    p.restore();
}

void runwayEnd(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    p.drawRect(QRectF(5, 1, 6, 14));
    p.setBrush(Qt::white);
    // Three stripes starting at 5.8, 7.6 and 9.4, each 1 wide, all within the runway that spans 5
    // to 11.
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(5.8 + i * 1.8, 11.5, 1, 2.5));
    p.drawRect(QRectF(7.5, 3, 1, 5));
}

void outlineTriangle(QPainter& p, QColor c) {
    p.setPen(QPen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(triangle(2));
}

void filledTriangle(QPainter& p, QColor c) {
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawPolygon(triangle(2));
}

void rnav(QPainter& p) {
    const QColor c(0, 120, 120);
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 8), QPointF(8, 15), QPointF(1, 8)}));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
}

void terminal(QPainter& p) {
    const QColor c(0, 140, 200);
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawPolygon(triangle(4));
}

}  // namespace

int main() {
    // The key is the picture's number and ends up in the file name. The loop below stops at 33, so
    // a higher key needs a higher limit there.
    const std::map<int, std::function<void(QPainter&)>> pictures = {
        {3, ndb},
        {5, vor},
        {7, vorDme},
        {8, airport},
        {10, runwayEnd},
        {12, [](QPainter& p) { outlineTriangle(p, QColor(20, 20, 20)); }},
        {13, [](QPainter& p) { filledTriangle(p, QColor(30, 140, 40)); }},
        {20, [](QPainter& p) { filledTriangle(p, QColor(200, 40, 160)); }},
        {21, rnav},
        {33, terminal},
    };
    // Numbers without a painter are written too, as wholly transparent pictures, so the files run
    // from 00 to 33 without a gap.
    for (int i = 0; i <= 33; ++i) {
        QImage img(S, S, QImage::Format_ARGB32);
        // A new QImage has undefined pixels; without this the background would be random.
        img.fill(Qt::transparent);
        if (auto it = pictures.find(i); it != pictures.end()) {
            // The painter lives only in this block, so it has finished with the image before save
            // reads it.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            it->second(p);
        }
        // Two digits padded with zero: 3 gives image_03.png.
        img.save(QString("image_%1.png").arg(i, 2, 10, QChar('0')));
    }
    return 0;
}
