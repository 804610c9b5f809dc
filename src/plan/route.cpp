/*
 * Computes the legs of the plan and writes the plan into its table. CalculRoute fills course,
 * distance and time from neighbouring positions; EcrisPNLgrid then shows those stored values with
 * running totals, so it has to run second. Both replace an unusable speed by the cruise speed, but
 * only EcrisPNLgrid stores the replacement in the point.
 */
#include "plan/route.h"

#include "data/coords.h"
#include "data/num_text.h"
#include "data/saturate.h"

#include <algorithm>
#include <cmath>

namespace zephal {

namespace pc = plncol;

// The finite test is needed for infinity, which would pass the comparison; NaN fails both.
bool usableSpeed(double knots) { return std::isfinite(knots) && knots >= MinUsableSpeed; }

// Text that is no number and a number too slow to fly both end in FallbackCruise, so callers can
// divide by the result without a check.
double cruiseNumber(std::string_view text, char decSep) {
    auto v = localNumber(std::string(text), decSep);
    return v && usableSpeed(*v) ? *v : FallbackCruise;
}

void CalculRoute(PlanList& plan, std::string_view cruiseText) {
    const std::size_t n = plan.size();
    double cruise = 0;
    bool cruiseRead = false;
    // Each leg belongs to the point it starts from. Writing i + 1 < n rather than i < n - 1 keeps
    // an empty plan from wrapping the unsigned count.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        TPlnPoint& p = plan[i];
        const TPlnPoint& next = plan[i + 1];
        const GcResult gc = gcDist(p.Lat, p.Lon, next.Lat, next.Lon);
        // Brings a negative course into compass form, so -90 becomes 270.
        p.Course = gc.lastCourse < 0 ? gc.lastCourse + 360 : gc.lastCourse;
        p.Dist = gc.dist;
        double speed = p.Speed;
        if (!usableSpeed(speed)) {
            if (!cruiseRead) {
                cruise = cruiseNumber(cruiseText);
                cruiseRead = true;
            }
            speed = cruise;
        }
        // The distance carries rounding noise (10 NM comes out as 9.99999999996): truncate after
        // a tolerance far below a minute so that whole-minute legs stay whole.
        // Saturate rather than overflow: the speed checks bound the time, the conversion stays defined.
        p.LegTime = truncSat<std::int32_t>(gc.dist / speed * 60.0 + 1e-7);
    }
    // The last point starts no leg, so values left from before a move or deletion must be cleared.
    if (n >= 1) {
        TPlnPoint& last = plan[n - 1];
        last.Course = 0;
        last.Dist = 0;
        last.LegTime = 0;
    }
}

int planPicture(const TPlnPoint& p) {
    if (p.TypeTag == "snav") {
        switch (p.Kind) {
            case 1: case 4: case 5: return 5;
            case 17: return 7;
            case 8: case 32: case 48: return 3;
            default: return Grid::NoPicture;
        }
    }
    if (p.TypeTag == "sarw") return 8;
    if (p.TypeTag == "srnw") return 10;
    if (p.TypeTag == "usrw") return 13;
    if (p.TypeTag == "wywy") return 12;
    return Grid::NoPicture;
}

// The caption literal with \xE9 before an e is split in two because the hex escape would otherwise
// take that e as another digit.
void setupPlanGrid(Grid& g) {
    // Captions in the grid's 8-bit text.
    static constexpr GridColumn columns[pc::Count] = {
        {"Type", 30},    {"ID", 50},   {"Nom", 120},  {"Fr\xE9q.", 50},     {"Vitesse", 40},  {"Route", 40},
        {"Dist", 40},    {"Dur\xE9""e", 40}, {"Temps", 40}, {"Altitude", 50}, {"Latitude", 64}, {"Longitude", 64}};
    Grid::Batch batch(g);
    applyShape(g, {.cols = pc::Count, .rows = 2, .fixedRows = 1, .fixedCols = 0, .editable = true, .columns = columns});
    // The bounds match the range altitudeFeet accepts for typed altitudes; change them together.
    g.setSpinColumn(pc::Alt, 0, 50000, 100);
    g.AddImageIdx(pc::Type, 1, 0);
    g.setRow(1);
}

void EcrisPNLgrid(PlanList& plan, Grid& g, std::string_view cruiseText, char decSep) {
    Grid::Batch batch(g);
    const int n = static_cast<int>(plan.size());
    // An empty plan keeps one blank row under the caption, as setupPlanGrid leaves it.
    if (n == 0) {
        g.setRowCount(2);
        g.ClearRows(1, 1);
        g.AddImageIdx(pc::Type, 1, 0);
        return;
    }
    g.setRowCount(n + 1);
    long long total = 0;
    double shownAlt = 0;
    double cruise = 0;
    bool cruiseRead = false;
    for (int r = 1; r <= n; ++r) {
        TPlnPoint& p = plan[static_cast<std::size_t>(r - 1)];
        g.setCells(pc::Ident, r, p.Ident);
        g.setCells(pc::Name, r, p.Name);
        g.setCells(pc::Freq, r, p.Freq > 0 ? fixedText(p.Freq, 3, decSep) : std::string());
        if (!usableSpeed(p.Speed)) {
            if (!cruiseRead) {
                cruise = cruiseNumber(cruiseText, decSep);
                cruiseRead = true;
            }
            // This changes the plan, not just the display: applyCruiseChange later finds the point
            // by this exact value.
            p.Speed = cruise;
        }
        g.setCells(pc::Speed, r, fixedText(p.Speed, 0, decSep));
        g.setCells(pc::Course, r, fixedText(p.Course, 0, decSep, 3));
        g.setCells(pc::Dist, r, fixedText(p.Dist, 0, decSep, 3));
        g.setCells(pc::LegTime, r, intText(p.LegTime, 3));
        total += p.LegTime;
        g.setCells(pc::Total, r, intText(total, 3));
        // Only the shown text carries the last altitude forward; p.Alt keeps its own value,
        // including NoAlt.
        if (p.Alt > 0) shownAlt = p.Alt;
        g.setCells(pc::Alt, r, fixedText(shownAlt, 0, decSep));
        g.setCells(pc::Lat, r, fixedText(p.Lat, 0, decSep));
        g.setCells(pc::Lon, r, fixedText(p.Lon, 0, decSep));
        const int pic = planPicture(p);
        if (pic == Grid::NoPicture)
            g.RemoveImageIdx(pc::Type, r);
        else
            g.AddImageIdx(pc::Type, r, pic);
    }
}

}  // namespace zephal
