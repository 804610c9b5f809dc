#pragma once
// What the map layers draw with: a small canvas with the platform's conventions (lines leave
// their end pixel, rectangles and ellipses exclude their right and bottom edges, text is written
// on the brush colour). The window draws through a QPainter implementation; tests record.
#include <cstdint>
#include <string>
#include <string_view>

namespace zephal {

using Colour = std::uint32_t;  // 0x00BBGGRR, red in the low byte

namespace colours {
constexpr Colour Black = 0x000000, White = 0xFFFFFF, Navy = 0x800000, Green = 0x008000, Red = 0x0000FF, Teal = 0x808000,
                 Yellow = 0x00FFFF, Silver = 0xC0C0C0, Blue = 0xFF0000;
}

enum class PenStyle : std::uint8_t { Solid, Dot };
enum class PenMode : std::uint8_t { Copy, NotXor };  // NotXor: drawing the same twice restores the pixels

struct Pen {
    Colour colour = colours::Black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
    bool operator==(const Pen&) const = default;
};

struct CanvasPoint {
    int x = 0, y = 0;
};

struct TextExtent {
    int w = 0, h = 0;
};

enum class Bitmap : std::uint8_t { Vor, VorDme };  // the resources "VOR" and "VORDME", 62 x 62

class Canvas {
public:
    virtual ~Canvas() = default;

    // The same pen twice in a row reaches the device once.
    void setPen(const Pen& p) {
        if (havePen_ && p == pen_) return;
        pen_ = p;
        havePen_ = true;
        applyPen(p);
    }
    const Pen& pen() const { return pen_; }
    void setPenWidth(int w) {
        Pen p = pen_;
        p.width = w;
        setPen(p);
    }
    void setPenStyle(PenStyle s) {
        Pen p = pen_;
        p.style = s;
        setPen(p);
    }

    void setBrushColour(Colour c) {
        if (haveBrush_ && c == brush_) return;
        brush_ = c;
        haveBrush_ = true;
        applyBrush(c);
    }
    Colour brushColour() const { return brush_; }
    void setFontColour(Colour c) {
        if (haveFont_ && c == font_) return;
        font_ = c;
        haveFont_ = true;
        applyFontColour(c);
    }
    Colour fontColour() const { return font_; }

    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;  // from the pen position; the end pixel is not set
    void line(int x1, int y1, int x2, int y2) {
        moveTo(x1, y1);
        lineTo(x2, y2);
    }
    // Outlined with the pen, filled with the brush; right and bottom are outside.
    virtual void rectangle(int l, int t, int r, int b) = 0;
    virtual void ellipse(int l, int t, int r, int b) = 0;
    // Counter-clockwise along the ellipse of the box, from the ray through (x1, y1) to the ray
    // through (x2, y2); equal rays draw the whole ellipse. Outline only.
    virtual void arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) = 0;
    virtual void polygon(const CanvasPoint* pts, int n) = 0;  // outlined with the pen, filled with the brush
    virtual void frameRect(int l, int t, int r, int b) = 0;   // one pixel, in the brush colour
    // text is UTF-8; written with its top-left corner at (x, y) on the brush colour.
    virtual TextExtent textExtent(std::string_view text) = 0;
    virtual void textOut(int x, int y, std::string_view text) = 0;
    virtual void drawBitmap(int x, int y, Bitmap b) = 0;  // white is transparent

protected:
    // Start state of a canvas that carries no state of its own yet.
    void resetState(const Pen& p, Colour brush, Colour font) {
        pen_ = p;
        brush_ = brush;
        font_ = font;
        havePen_ = haveBrush_ = haveFont_ = true;
    }
    virtual void applyPen(const Pen& p) = 0;
    virtual void applyBrush(Colour c) = 0;
    virtual void applyFontColour(Colour c) = 0;

private:
    Pen pen_;
    Colour brush_ = colours::White, font_ = colours::Black;
    bool havePen_ = false, haveBrush_ = false, haveFont_ = false;
};

// Draws nothing: the scan alone, for measuring.
class NullCanvas : public Canvas {
public:
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void arc(int, int, int, int, int, int, int, int) override {}
    void polygon(const CanvasPoint*, int) override {}
    void frameRect(int, int, int, int) override {}
    TextExtent textExtent(std::string_view text) override { return {static_cast<int>(text.size()) * 6, 13}; }
    void textOut(int, int, std::string_view) override {}
    void drawBitmap(int, int, Bitmap) override {}

protected:
    void applyPen(const Pen&) override {}
    void applyBrush(Colour) override {}
    void applyFontColour(Colour) override {}
};

}  // namespace zephal
