/*
 * Feeds small plans to printLayout and checks the pages it returns, looking cells up by their
 * top-left corner. Points come from a helper that fills the fields the layout needs, and the
 * captions come from printTexts, read when the fixture is built. The tests pin the cell geometry,
 * the padding and cutting of texts, the type words, and what carries over from row to row and page
 * to page. The current language is shared state, so a test that changes it puts it back before
 * going on.
 */
#include "plan/print_layout.h"

#include "data/language.h"
#include "data/num_text.h"

#include <gtest/gtest.h>

namespace zephal {
namespace {

// Fields not set here keep their defaults, so a test that needs a frequency, course or distance
// sets it afterwards. The name is derived from the ident, which is why the title test expects
// "LFPG (NAME LFPG)".
TPlnPoint point(const char* ident, const char* tag, int kind, double alt = TPlnPoint::NoAlt, int legTime = 0) {
    TPlnPoint p;
    p.Ident = ident;
    p.Name = std::string("NAME ") + ident;
    p.TypeTag = tag;
    p.Kind = kind;
    p.Alt = alt;
    p.Speed = 120;
    p.LegTime = legTime;
    return p;
}

// Needs the exact corner and takes the first match. The pointer goes into the page's own cells, so
// the page must outlive it.
const PrintCell* cellAt(const PrintPage& page, int x, int y) {
    for (const PrintCell& c : page.cells)
        if (c.x == x && c.y == y) return &c;
    return nullptr;
}

std::string textAt(const PrintPage& page, int x, int y) {
    const PrintCell* c = cellAt(page, x, y);
    return c ? c->text : "<none>";
}

class PrintLayout : public ::testing::Test {
protected:
    void SetUp() override { resetLanguage(); }
    PrintTexts texts = printTexts();
};

TEST_F(PrintLayout, TitleCaptionsAndRows) {
    PlanList plan{point("LFPG", "sarw", 0, 3000, 12), point("PGS", "snav", 8, TPlnPoint::NoAlt, 0)};
    plan[1].Freq = 383;
    plan[0].Course = 7;
    plan[0].Dist = 24.4;
    // The separator passed here is a comma, so 383 comes out as "383,000" further down.
    const auto pages = printLayout(plan, 2400, texts, ',');
    ASSERT_EQ(pages.size(), 1u);
    const PrintPage& pg = pages[0];
    const PrintCell* title = cellAt(pg, 200, 200);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Plan de vol de LFPG (NAME LFPG) \xC3\xA0 PGS (NAME PGS)");
    EXPECT_EQ(title->w, 2350);
    EXPECT_EQ(title->h, 160);
    EXPECT_EQ(title->fontHeight, 60);
    EXPECT_EQ(title->textX, 240);
    EXPECT_EQ(title->textY, 240);

    // These are the left edges of the columns. The rows below use the same x values, so moving a
    // column changes every test that looks cells up.
    const std::pair<int, const char*> captions[] = {{400, "Ident"}, {600, "Nom"},  {1200, "Freq"},
                                                    {1400, "Vitesse"}, {1600, "Route"}, {1800, "Dist"},
                                                    {2000, "Dur\xC3\xA9""e"}, {2150, "Total"}, {2300, "Alt"}};
    for (auto [x, text] : captions) EXPECT_EQ(textAt(pg, x, 400), text) << x;
    // Row i spans 400 + 120 i to 520 + 120 i; text 30 dots in.
    const PrintCell* ident = cellAt(pg, 400, 520);
    ASSERT_NE(ident, nullptr);
    EXPECT_EQ(ident->h, 120);
    EXPECT_EQ(ident->textY, 550);
    EXPECT_EQ(ident->fontHeight, 40);
    EXPECT_EQ(textAt(pg, 200, 520), "") << "an airport's type cell is framed and empty";
    EXPECT_EQ(textAt(pg, 1200, 520), "");
    EXPECT_EQ(textAt(pg, 1400, 520), "120");
    // Whole numbers are padded with spaces to three characters, so a course of 7 gives two spaces
    // first and a distance of 24.4 is rounded to " 24".
    EXPECT_EQ(textAt(pg, 1600, 520), "  7\xC2\xB0");
    EXPECT_EQ(textAt(pg, 1800, 520), " 24 Nm");
    EXPECT_EQ(textAt(pg, 2000, 520), " 12'");
    EXPECT_EQ(textAt(pg, 2300, 520), "3000 ft");
    EXPECT_EQ(textAt(pg, 200, 640), "NDB");
    EXPECT_EQ(textAt(pg, 1200, 640), "383,000");
    // A leg time and total of 0 print as 0; the last total equals the one before it.
    EXPECT_EQ(textAt(pg, 2000, 640), "  0'");
    EXPECT_EQ(textAt(pg, 2150, 640), " 12'");
    EXPECT_EQ(textAt(pg, 2300, 640), "3000 ft") << "the altitude carried from above";
}

TEST_F(PrintLayout, TypeWordsAndUndrawnCells) {
    const std::pair<TPlnPoint, const char*> cases[] = {
        {point("A", "snav", 1), "VOR"},      {point("A", "snav", 4), "TACAN"},   {point("A", "snav", 5), "VORTAC"},
        {point("A", "snav", 17), "VOR DME"}, {point("A", "snav", 32), "LOCATOR"}, {point("A", "snav", 48), "LOCATOR"},  // "LOCATOR DME", cut at its cell's edge
        {point("A", "usrw", 4096), "WPT"},   {point("A", "srnw", 0), "<none>"},  {point("A", "snav", 16), "<none>"},
    };
    for (const auto& [p, word] : cases) {
        SCOPED_TRACE(word);
        const auto pages = printLayout(PlanList{p}, 2400, texts, '.');
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(textAt(pages[0], 200, 520), word);
        EXPECT_EQ(textAt(pages[0], 400, 520), "A");
        EXPECT_EQ(textAt(pages[0], 2300, 520), "  0 ft") << "no altitude before the first one";
    }
    // An empty plan gives no page, not even one with a title and captions.
    EXPECT_TRUE(printLayout({}, 2400, texts, '.').empty());
}

TEST_F(PrintLayout, ALongPlanGoesOnOverPagesWithTheirHeaders) {
    PlanList plan;
    for (int i = 0; i < 40; ++i) plan.push_back(point(("P" + std::to_string(i)).c_str(), "usrw", 4096, i == 0 ? 1500 : TPlnPoint::NoAlt, 1));
    // 2400 dots high: rows 1 to 15 end at 2320, row 16 would end at 2440.
    const auto pages = printLayout(plan, 2400, texts, '.');
    // With 15 rows to a page, 40 points fill 15 + 15 + 10 rows.
    ASSERT_EQ(pages.size(), 3u);
    int rows = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(textAt(pages[i], 200, 200).substr(0, 17), "Plan de vol de P0");
        EXPECT_EQ(textAt(pages[i], 400, 400), "Ident");
        for (const PrintCell& c : pages[i].cells) {
            EXPECT_LE(c.y + c.h, 2400);
            // Counts one ident cell a row; y above 400 leaves out the caption, which sits in the
            // same column.
            if (c.x == 400 && c.y > 400) ++rows;
        }
    }
    EXPECT_EQ(rows, 40);
    // P0 to P14 fill the first page. P15 is the sixteenth point at one minute each, hence the
    // total of 16 below.
    EXPECT_EQ(textAt(pages[1], 400, 520), "P15");
    EXPECT_EQ(textAt(pages[1], 2150, 520), " 16'") << "the running total goes on";
    EXPECT_EQ(textAt(pages[2], 2300, 520), "1500 ft") << "and so does the carried altitude";
}

// Every text ends inside its own cell in Courier New: long names stop before "Freq", the captions
// of both languages are whole, and so are the widest values a column holds.
TEST_F(PrintLayout, TextNeverRunsOverItsCell) {
    TPlnPoint apt = point("LFPG", "sarw", 0, 35000, 999);
    apt.Name = "PARIS CHARLES DE GAULLE";
    TPlnPoint loc = point("OLW", "snav", 48);
    loc.Name = "MARSEILLE PROVENCE LOCATOR DME NORTH";
    loc.Freq = 113.6;
    loc.Speed = 999;
    loc.Course = 360;
    loc.Dist = 9999;
    const PlanList plan{apt, loc};

    LanguageModule english;
    ASSERT_TRUE(english.load(std::string(ZEPHAL_SOURCE_DIR) + "/resources/lang/zephal.ENG"));
    setCurrentLanguage(english);
    const PrintTexts englishTexts = printTexts();
    // The French texts were already taken by the fixture, so both sets are now held side by side
    // and the language can go back for whatever runs next.
    resetLanguage();

    struct Case {
        const char* language;
        PrintTexts texts;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {"French", texts, {"Ident", "Nom", "Freq", "Vitesse", "Route", "Dist", "Dur\xC3\xA9""e", "Total", "Alt"}},
        {"English", englishTexts, {"Ident", "Name", "Freq", "Speed", "Course", "Dist", "Time", "Total", "Alt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const auto pages = printLayout(plan, 2400, c.texts, '.');
        ASSERT_EQ(pages.size(), 1u);
        for (const PrintCell& cell : pages[0].cells) {
            SCOPED_TRACE(cell.text);
            // Reckoned in thousandths of a dot to stay in whole numbers: the advance is given per
            // mille of the font height, so the cell's right edge is multiplied by 1000 as well.
            const long long end = cell.textX * 1000LL +
                                  static_cast<long long>(textLength(cell.text)) * PrintAdvancePerMille * cell.fontHeight;
            EXPECT_LE(end, (cell.x + cell.w) * 1000LL);
        }
        std::vector<std::string> captions;
        for (int x : {400, 600, 1200, 1400, 1600, 1800, 2000, 2150, 2300}) captions.push_back(textAt(pages[0], x, 400));
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(textAt(pages[0], 600, 520), "PARIS CHARLES DE GAULLE") << "a name that fits stays whole";
        // Cut at 23 characters: at 0.6 of a 40-dot font each takes 24 dots, so text from 630 ends
        // at 1182, while a 24th would end at 1206, past the next column at 1200.
        EXPECT_EQ(textAt(pages[0], 600, 640), "MARSEILLE PROVENCE LOCA");
        for (auto [x, text] : {std::pair<int, const char*>{1200, "113.600"}, {1400, "999"}, {1600, "360\xC2\xB0"},
                               {1800, "9999 Nm"}, {2300, "35000 ft"}})
            EXPECT_EQ(textAt(pages[0], x, 640), text);
    }
    const std::string title = textAt(printLayout(plan, 2400, texts, '.')[0], 200, 200);
    // Comparing with a prefix of the same length shows that the cut only drops the end and adds no
    // mark. The next check fixes the length: 64 characters of 36 dots from 240 end at 2544, inside
    // the edge at 2550.
    EXPECT_EQ(title, textPrefix("Plan de vol de LFPG (PARIS CHARLES DE GAULLE) \xC3\xA0 OLW (MARSEILLE PROVENCE LOCATOR DME NORTH)",
                                textLength(title)));
    EXPECT_EQ(textLength(title), 64u);
}

}  // namespace
}  // namespace zephal
