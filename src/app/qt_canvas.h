#pragma once
// The map canvas on a QPainter (the window's paint box or an image). Lines of one pen are
// gathered and drawn in one call; the platform conventions of the canvas are kept here.
#include "map/canvas.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QVector>

class QtCanvas : public zephal::Canvas {
public:
    // state: the pen, brush and font colour the canvas starts with.
    QtCanvas(QPainter& painter, QSize device, const zephal::Pen& pen = {},
             zephal::Colour brush = zephal::colours::White, zephal::Colour font = zephal::colours::Black);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(int l, int t, int r, int b) override;
    void ellipse(int l, int t, int r, int b) override;
    void arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) override;
    void polygon(const zephal::CanvasPoint* pts, int n) override;
    void frameRect(int l, int t, int r, int b) override;
    zephal::TextExtent textExtent(std::string_view text) override;
    void textOut(int x, int y, std::string_view text) override;
    void drawBitmap(int x, int y, zephal::Bitmap b) override;

    void flush();  // draws the gathered lines

    static QColor colour(zephal::Colour c);

protected:
    void applyPen(const zephal::Pen& p) override;
    void applyBrush(zephal::Colour c) override;
    void applyFontColour(zephal::Colour c) override;

private:
    void shapePen();  // the painter's pen and brush for outlined, filled shapes
    // Thin solid lines and small polygons go straight into an image's pixels: far quicker than the
    // painter for the many tiny symbols of a world-wide map.
    void rasterLine(double x1, double y1, double x2, double y2);
    void rasterPolygon(const zephal::CanvasPoint* pts, int n);
    void plot(int x, int y) {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(w_) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(h_))
            px_[static_cast<std::ptrdiff_t>(y) * stride_ + x] = ink_;
    }
    QRgb* px_ = nullptr;  // the image's pixels when the painter draws on a 32-bit image
    int stride_ = 0, w_ = 0, h_ = 0;
    bool direct_ = false;  // the pen allows drawing into px_
    QRgb ink_ = 0, fill_ = 0;
    QPainter& p_;
    QRect clip_;  // lines are cut to this before they reach the painter
    QFontMetrics metrics_;
    const QPen& qpen();
    zephal::Pen drawn_;  // the pen of the gathered lines; the base class already holds the next one
    QPen qpen_;
    bool thin_ = true, penDirty_ = true, notXor_ = false;
    QColor brush_, font_;
    QPoint at_;
    QVector<QLine> lines_;
};
