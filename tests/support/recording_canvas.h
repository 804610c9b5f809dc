#pragma once
// A canvas that writes down what it is asked to draw, one line per call, for the map tests.
// Text extents are fixed: 7 pixels per character, 12 pixels high (also for empty text).
#include "map/canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace zephal {

class RecordingCanvas : public Canvas {
public:
    static constexpr int CharWidth = 7, TextHeight = 12;

    // "pen 0x0000FF w1 solid" (" notxor" added in that mode), "brush 0xFFFFFF", "font 0x000000",
    // "move x,y", "line x,y", "rect l,t,r,b", "ellipse l,t,r,b", "arc l,t,r,b x1,y1 x2,y2",
    // "poly x,y x,y ...", "frame l,t,r,b", "text x,y the text", "bitmap VOR x,y".
    std::vector<std::string> ops;

    // The calls whose line starts with prefix, in order.
    std::vector<std::string> with(std::string_view prefix) const;
    std::size_t count(std::string_view prefix) const { return with(prefix).size(); }
    void clear() { ops.clear(); }

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(int l, int t, int r, int b) override;
    void ellipse(int l, int t, int r, int b) override;
    void arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) override;
    void polygon(const CanvasPoint* pts, int n) override;
    void frameRect(int l, int t, int r, int b) override;
    TextExtent textExtent(std::string_view text) override;
    void textOut(int x, int y, std::string_view text) override;
    void drawBitmap(int x, int y, Bitmap b) override;

    static std::string penText(const Pen& p);

protected:
    void applyPen(const Pen& p) override;
    void applyBrush(Colour c) override;
    void applyFontColour(Colour c) override;
};

}  // namespace zephal
