/*
 * Lays the plan out as positioned text cells without drawing anything. printLayout walks the
 * points once, opening a page whenever the current one is full, and cell turns a row number and
 * column offset into a frame with fitted text. Leg time and altitude accumulate across the whole
 * plan, so a page break does not reset them.
 */
#include "plan/print_layout.h"

#include "data/messages.h"
#include "data/num_text.h"
#include "data/records.h"
#include "data/text_codec.h"

#include <algorithm>

namespace zephal {

namespace {

// h is half a row's height: cell makes each frame 2 * h high and insets the text by h / 2.
struct Block {
    int fontHeight, h, y0;
};
constexpr Block kTitle{60, 80, 200};
constexpr Block kTable{40, 60, 400};
constexpr int kLeft = 200, kTitleWidth = 2350;
// These widths add up to kTitleWidth, which keeps the title frame flush with the table; change
// them together.
constexpr int kWidths[10] = {200, 200, 600, 200, 200, 200, 200, 150, 150, 250};

PrintCell cell(const Block& b, int x, int w, int row, const std::string& text) {
    PrintCell c;
    c.x = x;
    c.w = w;
    c.y = b.y0 + 2 * row * b.h;
    c.h = 2 * b.h;
    c.textX = x + b.h / 2;
    c.textY = c.y + b.h / 2;
    c.fontHeight = b.fontHeight;
    // Text never runs over into the next cell.
    c.text = textPrefix(text, static_cast<std::size_t>(std::max(0, printTextFit(c.x + c.w - c.textX, c.fontHeight))));
    return c;
}

// The type word of column 1; nullptr when the cell is not drawn at all.
const char* typeWord(const TPlnPoint& p) {
    // The empty word still draws a framed blank cell, while nullptr makes printLayout leave out
    // the frame too.
    if (p.TypeTag == "sarw") return "";
    if (p.Kind == 4096) return "WPT";
    return navaidKindWord(p.Kind);
}

std::string u8(const std::string& planText) { return cp1252ToUtf8(planText); }

void addHeader(PrintPage& page, const PlanList& plan, const PrintTexts& t, char decSep) {
    const TPlnPoint& first = plan.front();
    const TPlnPoint& last = plan.back();
    std::string title = Format(t.title, {u8(first.Ident), u8(first.Name)}, decSep);
    title = Format(t.titleTo, {title, u8(last.Ident), u8(last.Name)}, decSep);
    page.cells.push_back(cell(kTitle, kLeft, kTitleWidth, 0, title));
    const std::string captions[10] = {"", "Ident", t.nom, "Freq", t.vitesse, t.course, "Dist", t.legTime, "Total", "Alt"};
    int x = kLeft;
    for (int c = 0; c < 10; ++c) {
        page.cells.push_back(cell(kTable, x, kWidths[c], 0, captions[c]));
        x += kWidths[c];
    }
}

}  // namespace

PrintTexts printTexts() {
    return {Msg(msg::PrintTitle), Msg(msg::PrintFromTo), Msg(msg::PrintName),
            Msg(msg::PrintSpeed), Msg(msg::PrintCourse), Msg(msg::PrintDuration)};
}

int printTextFit(int room, int fontHeight) {
    if (room <= 0 || fontHeight <= 0) return 0;
    // Rounds down so that a partly fitting character is dropped: the 600-dot name column leaves
    // 570 dots after the inset, and 570000 / 24000 gives 23 characters at height 40. The long long
    // product avoids overflow.
    return static_cast<int>(1000LL * room / (static_cast<long long>(PrintAdvancePerMille) * fontHeight));
}

std::vector<PrintPage> printLayout(const PlanList& plan, int pageHeight, const PrintTexts& t, char decSep) {
    std::vector<PrintPage> pages;
    if (plan.empty()) return pages;
    // Point rows 1..k of a page end at 520 + 120 k; a page too short for one still takes one row.
    const int perPage = std::max(1, (pageHeight - (kTable.y0 + 2 * kTable.h)) / (2 * kTable.h));
    long long total = 0;
    double carriedAlt = 0.0;
    // Starting as if a page were full makes the first point open page one through the same branch
    // as later breaks. Row 0 is the caption, so points start at row 1.
    int row = perPage;
    for (const TPlnPoint& p : plan) {
        if (row == perPage) {
            pages.emplace_back();
            addHeader(pages.back(), plan, t, decSep);
            row = 0;
        }
        ++row;
        total += p.LegTime;
        // A point without an altitude repeats the last positive one: 6500, NoAlt, 8000 prints
        // 6500, 6500, 8000.
        if (p.Alt > 0) carriedAlt = p.Alt;
        const char* word = typeWord(p);
        const std::string texts[10] = {
            word ? word : "",
            u8(p.Ident),
            u8(p.Name),
            p.Freq > 0 ? fixedText(p.Freq, 3, decSep, 7) : std::string(),
            fixedText(p.Speed > 0 ? p.Speed : 0.0, 0, decSep, 3),
            fixedText(p.Course, 0, decSep, 3) + "\xC2\xB0",
            fixedText(p.Dist, 0, decSep, 3) + " Nm",
            intText(p.LegTime, 3) + "'",
            intText(total, 3) + "'",
            fixedText(carriedAlt, 0, decSep, 3) + " ft",
        };
        int x = kLeft;
        for (int c = 0; c < 10; ++c) {
            if (c > 0 || word) pages.back().cells.push_back(cell(kTable, x, kWidths[c], row, texts[c]));
            // Advances even when the type cell is skipped, or the other columns would shift left.
            x += kWidths[c];
        }
    }
    return pages;
}

}  // namespace zephal
