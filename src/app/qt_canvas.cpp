/*
 * Draws the map's lines, shapes, texts and navaid pictures through a QPainter, or straight into
 * the pixels of a 32-bit image where the pen allows it. Lines that go through the painter are
 * gathered in lines_ and drawn together by flush. Every change of pen, brush or font colour, and
 * every shape, text or picture handed to the painter, flushes first, so that things stay stacked
 * in the order they were asked for. Lines leave out their end pixel, and shapes their right and
 * bottom edges. The painter must stay active until the canvas is destroyed, because the destructor
 * still draws the last lines.
 */
#include "qt_canvas.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <numbers>

using zephal::Colour;
using zephal::Pen;

// Resources of a static library are registered by hand, once, before their first use.
static void registerResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside the
    // unnamed one. The static makes it run once.
    static const bool done = [] {
        Q_INIT_RESOURCE(zephal);
        return true;
    }();
    (void)done;
}

namespace {

// Liang-Barsky: cuts the segment to the box; false when nothing of it is left.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, const QRect& box) {
    // A point of the segment is start + t * (dx, dy), with t from 0 to 1. Each box edge raises t0
    // or lowers t1. For (-10,0) to (10,0) and x limits 0 and 5, t0 becomes 0.5 and t1 0.75, which
    // leaves (0,0) to (5,0).
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - box.left(), box.right() - x1, y1 - box.top(), box.bottom() - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either wholly outside or not limited by
        // it, and dividing would fail.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Both ends are worked out from the old start. An end that is not cut keeps its exact value,
    // because callers compare it with the old one to learn whether it was cut.
    const double ox = x1, oy = y1;
    if (t1 < 1) x2 = ox + t1 * dx, y2 = oy + t1 * dy;
    if (t0 > 0) x1 = ox + t0 * dx, y1 = oy + t0 * dy;
    return true;
}

// The two pictures of the navaid layer, white made transparent, loaded once.
const QPixmap& bitmapOf(zephal::Bitmap b) {
    // The resources must be registered before the static pictures below are loaded, which happens
    // at the first call.
    registerResources();
    static const QPixmap pics[2] = {
        [] {
            QPixmap p(QStringLiteral(":/bitmaps/VOR.bmp"));
            p.setMask(p.createMaskFromColor(Qt::white));
            return p;
        }(),
        [] {
            QPixmap p(QStringLiteral(":/bitmaps/VORDME.bmp"));
            p.setMask(p.createMaskFromColor(Qt::white));
            return p;
        }(),
    };
    return pics[b == zephal::Bitmap::Vor ? 0 : 1];
}

}  // namespace

// The lowest byte of a Colour is red and the third is blue: 0x112233 has red 0x33, green 0x22 and
// blue 0x11.
QColor QtCanvas::colour(Colour c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QtCanvas::QtCanvas(QPainter& painter, QSize device, const Pen& pen, Colour brush, Colour font)
    : p_(painter), metrics_(painter.font()) {
    const int margin = 256;  // wider than any pen: a cut end never shows
    clip_ = QRect(-margin, -margin, device.width() + 2 * margin, device.height() + 2 * margin);
    p_.setRenderHint(QPainter::Antialiasing, false);
    if (p_.device() && p_.device()->devType() == QInternal::Image) {
        auto* img = static_cast<QImage*>(p_.device());
        const QImage::Format f = img->format();
        // Direct writing bypasses the painter's transform and clipping, so it is allowed only when
        // there is neither. This is checked once, so neither may be set while the canvas lives.
        // The written pixels are opaque and read the same in all three formats.
        if ((f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied) &&
            p_.worldTransform().isIdentity() && !p_.hasClipping()) {
            px_ = reinterpret_cast<QRgb*>(img->bits());
            // The stride is counted in pixels of four bytes, not in bytes.
            stride_ = static_cast<int>(img->bytesPerLine() / 4);
            w_ = img->width();
            h_ = img->height();
        }
    }
    resetState(pen, brush, font);
    // Comes after px_ is set, since applyPen uses it to decide on direct drawing.
    applyPen(pen);
    applyBrush(brush);
    applyFontColour(font);
}

QtCanvas::~QtCanvas() { flush(); }

void QtCanvas::flush() {
    if (lines_.isEmpty()) return;
    p_.setPen(qpen());
    p_.drawLines(lines_);
    lines_.clear();
}

void QtCanvas::applyPen(const Pen& pen) {
    flush();  // with the pen the lines were gathered under
    drawn_ = pen;
    thin_ = pen.width <= 1;
    direct_ = px_ && thin_ && pen.style == zephal::PenStyle::Solid && pen.mode == zephal::PenMode::Copy;
    // Swaps red and blue into the image's order: 0x112233 becomes 0xFF332211.
    ink_ = 0xFF000000u | (pen.colour & 0xFFu) << 16 | (pen.colour & 0xFF00u) | (pen.colour >> 16 & 0xFFu);
    penDirty_ = true;  // the painter's pen is made when the painter needs it
    const bool notXor = pen.mode == zephal::PenMode::NotXor;
    // The mode changes only after the flush above, so the gathered lines are still drawn in their
    // own mode. Drawing the same thing twice in the NotXor mode restores the picture.
    if (notXor != notXor_) {
        notXor_ = notXor;
        p_.setCompositionMode(notXor ? QPainter::RasterOp_NotSourceXorDestination
                                     : QPainter::CompositionMode_SourceOver);
    }
}

// Builds the painter's pen from drawn_ only when it is asked for, so pens that only draw directly
// cost nothing here. Width 0 becomes 1, and styles other than Dot are drawn solid.
const QPen& QtCanvas::qpen() {
    if (penDirty_) {
        const Pen& pen = drawn_;
        qpen_ = QPen(colour(pen.colour));
        qpen_.setWidth(std::max(pen.width, 1));
        // A thin pen's lines are shortened by hand (lineTo); a wide one has round ends.
        qpen_.setCapStyle(thin_ ? Qt::SquareCap : Qt::RoundCap);
        qpen_.setJoinStyle(Qt::RoundJoin);
        qpen_.setStyle(pen.style == zephal::PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
        penDirty_ = false;
    }
    return qpen_;
}

void QtCanvas::applyBrush(Colour c) {
    flush();
    brush_ = colour(c);
    fill_ = brush_.rgba();
}

void QtCanvas::applyFontColour(Colour c) {
    flush();
    font_ = colour(c);
}

void QtCanvas::moveTo(int x, int y) { at_ = QPoint(x, y); }

void QtCanvas::lineTo(int x, int y) {
    double x1 = at_.x(), y1 = at_.y(), x2 = x, y2 = y;
    // The position moves on even when nothing is drawn, so the next line starts in the right
    // place.
    at_ = QPoint(x, y);
    if (x1 == x2 && y1 == y2) return;  // no pixel: the end pixel is left out
    if (direct_) {
        rasterLine(x1, y1, x2, y2);
        return;
    }
    const double ex = x2, ey = y2;
    if (!clipSegment(x1, y1, x2, y2, clip_)) return;
    QPoint a(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
    QPoint b(static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)));
    // Only a thin line whose true end survived the cut is shortened. A cut end lies in the margin
    // outside the canvas, where an extra pixel does not matter.
    if (thin_ && x2 == ex && y2 == ey) {
        // The painter sets both ends of a thin line: stop one pixel short along the major axis.
        const int dx = b.x() - a.x(), dy = b.y() - a.y();
        const int n = std::max(std::abs(dx), std::abs(dy));
        if (n <= 1) {
            lines_.append(QLine(a, a));
        } else {
            // From (0,0) to (10,5), n is 10 and the line stops at (9,5), because 4.5 rounds up to
            // 5.
            b = QPoint(a.x() + static_cast<int>(std::lround(dx * (n - 1.0) / n)),
                       a.y() + static_cast<int>(std::lround(dy * (n - 1.0) / n)));
            lines_.append(QLine(a, b));
        }
    } else {
        lines_.append(QLine(a, b));
    }
    // Keeps the list from growing without limit under one pen.
    if (lines_.size() >= 4096) flush();
}

// Bresenham's line without its end pixel. From (0,0) to (3,1) it sets (0,0), (1,0) and (2,1).
void QtCanvas::rasterLine(double x1, double y1, double x2, double y2) {
    auto onImage = [this](double x, double y) { return x >= 0 && y >= 0 && x < w_ && y < h_; };
    bool endCut = false;
    if (!onImage(x1, y1) || !onImage(x2, y2)) {  // most symbols lie wholly on the picture
        const double ex = x2, ey = y2;
        // The box reaches one pixel beyond the picture on each side; plot drops whatever falls
        // there.
        if (!clipSegment(x1, y1, x2, y2, QRect(-1, -1, w_ + 2, h_ + 2))) return;
        endCut = x2 != ex || y2 != ey;
        // The loop below ends only when it meets the end point exactly, so cut ends must be whole
        // numbers.
        x1 = std::round(x1), y1 = std::round(y1), x2 = std::round(x2), y2 = std::round(y2);
    }
    int x = static_cast<int>(x1), y = static_cast<int>(y1);
    const int xe = static_cast<int>(x2), ye = static_cast<int>(y2);
    const int dx = std::abs(xe - x), dy = -std::abs(ye - y), sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x == xe && y == ye) {
            if (endCut) plot(x, y);  // the true end lies beyond the picture
            return;
        }
        plot(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
}

// Fills row by row between pairs of edge crossings, then draws the outline over the fill. The
// caller allows at most 8 points, so a row's crossings fit into xs.
void QtCanvas::rasterPolygon(const zephal::CanvasPoint* pts, int n) {
    int top = pts[0].y, bottom = pts[0].y;
    for (int i = 1; i < n; ++i) top = std::min(top, pts[i].y), bottom = std::max(bottom, pts[i].y);
    // Inside: the pixels whose centres lie inside (right and bottom edges left out).
    for (int y = top; y < bottom; ++y) {
        if (y < 0 || y >= h_) continue;
        // The corners have whole coordinates, so a row's centre line never runs through one. An
        // edge that passes the test below therefore has different y values, and the division is
        // sound.
        const double cy = y + 0.5;
        double xs[16];
        int k = 0;
        for (int i = 0; i < n && k < 16; ++i) {
            const zephal::CanvasPoint a = pts[i], b = pts[(i + 1) % n];
            if ((a.y <= cy) == (b.y <= cy)) continue;
            xs[k++] = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
        }
        std::sort(xs, xs + k);
        for (int i = 0; i + 1 < k; i += 2) {
            // Crossings at 0 and 4 give the pixels 0 to 3: the left edge is filled, the right one
            // left out.
            const int from = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            const int to = std::min(w_, static_cast<int>(std::ceil(xs[i + 1] - 0.5)));
            QRgb* row = px_ + static_cast<std::ptrdiff_t>(y) * stride_;
            for (int x = from; x < to; ++x) row[x] = fill_;
        }
    }
    for (int i = 0; i < n; ++i) {
        const zephal::CanvasPoint a = pts[i], b = pts[(i + 1) % n];
        // Each edge leaves out its end pixel, which the next edge sets as its start, so the
        // outline closes.
        rasterLine(a.x, a.y, b.x, b.y);
    }
}

// Flushes first, so that lines drawn earlier stay under the shape.
void QtCanvas::shapePen() {
    flush();
    p_.setPen(qpen());
    p_.setBrush(brush_);
}

void QtCanvas::rectangle(int l, int t, int r, int b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (r - l < 1 || b - t < 1) return;  // empty: nothing, as on the platform
    if (!clip_.intersects(QRect(QPoint(l, t), QPoint(r, b)))) return;
    shapePen();
    // The outline's pixels run from l to r - 1.
    p_.drawRect(QRect(l, t, r - l - 1, b - t - 1));
}

void QtCanvas::ellipse(int l, int t, int r, int b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (r - l < 1 || b - t < 1) return;
    if (!clip_.intersects(QRect(QPoint(l, t), QPoint(r, b)))) return;
    shapePen();
    p_.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
}

// Draws counter-clockwise from the ray through (x1, y1) to the ray through (x2, y2), without
// filling. Dividing by the half axes turns a point into an angle on the ellipse. In the box 0, 0,
// 20, 10 the point (20,5) gives 0 degrees and (10,0) gives 90.
void QtCanvas::arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (r - l < 2 || b - t < 2) return;
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, a = (r - l) / 2.0, h = (b - t) / 2.0;
    // The rays' angles on the ellipse, counter-clockwise from 3 o'clock, as the painter measures them.
    auto angle = [&](int x, int y) { return std::atan2((cy - y) / h, (x - cx) / a) * 180 / std::numbers::pi; };
    double start = angle(x1, y1), end = angle(x2, y2);
    // A start of 90 and an end of 0 give -90, which becomes 270; equal angles become the full 360.
    double span = end - start;
    while (span <= 0) span += 360;
    if (x1 == x2 && y1 == y2) span = 360;
    flush();
    p_.setPen(qpen());
    p_.setBrush(Qt::NoBrush);
    const QRectF box(l, t, r - l - 1, b - t - 1);
    if (box.width() > 8e6 || box.height() > 8e6) return;  // beyond the painter's fixed-point range
    // The painter counts angles in sixteenths of a degree, so 90 degrees is 1440.
    p_.drawArc(box, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::polygon(const zephal::CanvasPoint* pts, int n) {
    if (n < 2) return;
    if (direct_ && n <= 8) {
        int l = pts[0].x, r = pts[0].x, t = pts[0].y, b = pts[0].y;
        for (int i = 1; i < n; ++i)
            l = std::min(l, pts[i].x), r = std::max(r, pts[i].x), t = std::min(t, pts[i].y), b = std::max(b, pts[i].y);
        // Larger polygons are left to the painter, whose default odd-even fill follows the same
        // rule as the pairs in rasterPolygon.
        if (r - l <= 64 && b - t <= 64) {  // a symbol
            flush();
            rasterPolygon(pts, n);
            return;
        }
    }
    QVector<QPoint> q(n);
    for (int i = 0; i < n; ++i) q[i] = QPoint(pts[i].x, pts[i].y);
    shapePen();
    p_.drawPolygon(q.data(), n);
}

// A frame one pixel wide in the brush colour, whatever the pen's width. The corners are not
// swapped, so reversed ones draw nothing.
void QtCanvas::frameRect(int l, int t, int r, int b) {
    if (r - l < 1 || b - t < 1) return;
    flush();
    p_.setPen(QPen(brush_, 1));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(QRect(l, t, r - l - 1, b - t - 1));
    p_.setPen(qpen());
}

// Measures with the font the painter had when the canvas was made; a font set on the painter later
// is not taken into account.
zephal::TextExtent QtCanvas::textExtent(std::string_view text) {
    return {metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))),
            metrics_.height()};
}

void QtCanvas::textOut(int x, int y, std::string_view text) {
    if (text.empty()) return;
    const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    const int w = metrics_.horizontalAdvance(s), h = metrics_.height();
    if (!clip_.intersects(QRect(x, y, w, h))) return;
    flush();
    // The text covers the map behind it with a box in the brush colour.
    p_.fillRect(QRect(x, y, w, h), brush_);
    p_.setPen(font_);
    // y is the top of the text, but the painter wants the baseline: with an ascent of 12, y 100
    // becomes 112.
    p_.drawText(QPoint(x, y + metrics_.ascent()), s);
    p_.setPen(qpen());
}

void QtCanvas::drawBitmap(int x, int y, zephal::Bitmap b) {
    flush();
    p_.drawPixmap(x, y, bitmapOf(b));
}
