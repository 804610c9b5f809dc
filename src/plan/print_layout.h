#pragma once
// The printed plan as cells on pages, in printer dots (300 per inch) from the top left corner of
// the printable area: a title cell, a caption row and one row per plan point. A plan longer than a
// page goes on over further pages, each starting with the title and the caption row.
#include "plan/plan_point.h"

#include <string>
#include <vector>

namespace zephal {

struct PrintCell {
    int x = 0, y = 0, w = 0, h = 0;  // the frame
    int textX = 0, textY = 0;        // top left of the text
    int fontHeight = 0;              // pixels (dots)
    std::string text;                // UTF-8, cut to what fits between textX and the right edge
};

struct PrintPage {
    std::vector<PrintCell> cells;
};

struct PrintTexts {
    std::string title;         // "Plan de vol de %s (%s)"
    std::string titleTo;       // "%s à %s (%s)"
    std::string nom, vitesse;  // the two captions that are messages
    std::string course;        // "Route": the leg's true course
    std::string legTime;       // "Durée"
};

// The French texts, or the loaded language module's.
PrintTexts printTexts();

constexpr int PrintDpi = 300;
// Courier New gives every character the same advance: 0.6 of the font height.
constexpr int PrintAdvancePerMille = 600;
// How many characters of a font fontHeight dots high fit in room dots.
int printTextFit(int room, int fontHeight);

// The pages of the plan for a printable area pageHeight dots high (at least one page when the plan
// has points; none for an empty plan). Names and identifiers are the plan's Windows-1252 text.
std::vector<PrintPage> printLayout(const PlanList& plan, int pageHeight, const PrintTexts& texts, char decSep);

}  // namespace zephal
