// Text typed into the plan table's number cells: a number (for the altitude, feet or a flight
// level within its range) is taken whole or the edit is refused with the grid's error and no point
// changes; a taken value is finite, the table is written from it, and its own text reads back as
// the same value.
#include "data/num_text.h"
#include "fuzz_util.h"
#include "plan/plan_edit.h"
#include "plan/route.h"

#include <cmath>

using namespace zephal;

namespace {

double field(const TPlnPoint& p, int col) {
    switch (col) {
        case plncol::Speed: return p.Speed;
        case plncol::Alt: return p.Alt;
        case plncol::Lat: return p.Lat;
        default: return p.Lon;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::bytes(data, size);
    for (char sep : {'.', ','}) {
        for (int col : {plncol::Speed, plncol::Alt, plncol::Lat, plncol::Lon}) {
            PlanList plan(3);
            for (TPlnPoint& p : plan) {
                p.Speed = 120;
                p.Alt = 3000;
                p.Lat = 180000;
                p.Lon = 7200;
            }
            const PlanList before = plan;
            double taken = 0;
            try {
                FUZZ_CHECK(applyCellEdit(plan, col, 2, text, sep));
                taken = field(plan[1], col);
            } catch (const GridError&) {
                for (std::size_t i = 0; i < plan.size(); ++i) FUZZ_CHECK(field(plan[i], col) == field(before[i], col));
                if (col != plncol::Alt) FUZZ_CHECK(!strictNumber(text, sep));
                continue;
            }
            FUZZ_CHECK(std::isfinite(taken));
            if (col == plncol::Alt) FUZZ_CHECK(taken >= 0 && taken <= kMaxAltitude && altitudeFeet(text, sep) == taken);
            else FUZZ_CHECK(strictNumber(text, sep) == taken);
            Grid table(12, 2);
            CalculRoute(plan, "120");
            EcrisPNLgrid(plan, table, "120", sep);
            FUZZ_CHECK(table.RowCount() == 4);
            // The value's own text reads back as the value.
            const std::string again = floatText(taken, sep);
            PlanList copy = plan;
            FUZZ_CHECK(applyCellEdit(copy, col, 2, again, sep));
            FUZZ_CHECK(std::fabs(field(copy[1], col) - taken) <= 1e-13 * std::fabs(taken));
        }
    }
    return 0;
}
