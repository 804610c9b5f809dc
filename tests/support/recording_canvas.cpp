/*
 * Turns each drawing call into one line of text appended to ops, so a test can compare a drawing
 * as a list of strings. The small helpers fix how colours, points and boxes are spelled, and the
 * drawing methods and the pen, brush and font hooks build their lines from them. Call order is the
 * order of ops, and nothing is merged or dropped until clear.
 */
#include "support/recording_canvas.h"

#include <cstdio>

namespace zephal {

namespace {

// Pads to six upper-case digits, so 0xFF becomes "0x0000FF".
std::string hex(Colour c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(c));
    return buf;
}

std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
std::string box(int l, int t, int r, int b) { return xy(l, t) + "," + xy(r, b); }

}  // namespace

// The match is on plain text: "bitmap VOR" also finds "bitmap VORDME" lines unless a space follows
// it. An empty prefix returns every line.
std::vector<std::string> RecordingCanvas::with(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& op : ops)
        if (std::string_view(op).substr(0, prefix.size()) == prefix) out.push_back(op);
    return out;
}

// Any style but Dot is written as solid, and a mode other than NotXor adds nothing.
std::string RecordingCanvas::penText(const Pen& p) {
    std::string s =
        "pen " + hex(p.colour) + " w" + std::to_string(p.width) + (p.style == PenStyle::Dot ? " dot" : " solid");
    if (p.mode == PenMode::NotXor) s += " notxor";
    return s;
}

void RecordingCanvas::moveTo(int x, int y) { ops.push_back("move " + xy(x, y)); }
void RecordingCanvas::lineTo(int x, int y) { ops.push_back("line " + xy(x, y)); }
void RecordingCanvas::rectangle(int l, int t, int r, int b) { ops.push_back("rect " + box(l, t, r, b)); }
void RecordingCanvas::ellipse(int l, int t, int r, int b) { ops.push_back("ellipse " + box(l, t, r, b)); }
void RecordingCanvas::arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    ops.push_back("arc " + box(l, t, r, b) + " " + xy(x1, y1) + " " + xy(x2, y2));
}
// With n at zero the line is just "poly" and pts is not read.
void RecordingCanvas::polygon(const CanvasPoint* pts, int n) {
    std::string s = "poly";
    for (int i = 0; i < n; ++i) {
        s += ' ';
        s += xy(pts[i].x, pts[i].y);
    }
    ops.push_back(s);
}
void RecordingCanvas::frameRect(int l, int t, int r, int b) { ops.push_back("frame " + box(l, t, r, b)); }

TextExtent RecordingCanvas::textExtent(std::string_view text) {
    int chars = 0;
    for (char ch : text)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++chars;  // UTF-8 lead bytes
    return {chars * CharWidth, TextHeight};
}

void RecordingCanvas::textOut(int x, int y, std::string_view text) {
    ops.push_back("text " + xy(x, y) + " " + std::string(text));
}

void RecordingCanvas::drawBitmap(int x, int y, Bitmap b) {
    ops.push_back(std::string("bitmap ") + (b == Bitmap::Vor ? "VOR " : "VORDME ") + xy(x, y));
}

void RecordingCanvas::applyPen(const Pen& p) { ops.push_back(penText(p)); }
void RecordingCanvas::applyBrush(Colour c) { ops.push_back("brush " + hex(c)); }
void RecordingCanvas::applyFontColour(Colour c) { ops.push_back("font " + hex(c)); }

}  // namespace zephal
