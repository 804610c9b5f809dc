// The fast hover against its plain reference: tables, switches and zoom from the input, positions
// about the pointer's radius, the same records and lines out.
#include "differential_input.h"
#include "fuzz_util.h"
#include "map/hover.h"
#include "support/differential.h"

#include <cmath>

// Turns the input into navigation tables, layer switches and one pointer query, then runs the fast
// and the plain hover search on them and requires equal results, popup lines and held records. The
// bytes are consumed in a fixed order, switches and level first and then table by table, so moving
// a read changes what a stored input means.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zephal;
    fuzz::InputBytes in(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::uint8_t switches = in.byte(), level = in.byte();
    // In seconds of arc: from 5, an offset of -100 gives -95 and crosses the meridian, while from
    // 7200 no offset reaches it.
    const double lat = 48 * 3600.0, lon = (level & 0x80) ? 7200.0 : 5.0;  // beside Greenwich or not
    const double offsets[] = {0, 1.9, 2, 2.1, 14, 31.9, 32, 47, 47.1, 100, NAN, -0.0};
    auto place = [&](auto& table, std::size_t latOff, std::size_t lonOff) {
        in.fill(table, 40);
        for (std::size_t i = 0; i < table.count(); ++i) {
            const std::uint8_t b = in.byte();
            // One byte sets both offsets and shares its low bits between them: 0x31 gives latitude
            // -1.9 (index 1, bit 4 set) and longitude +14 (index 1 * 3 + 1 = 4).
            const double dLat = offsets[(b & 0x0F) % std::size(offsets)] * ((b & 0x10) ? -1 : 1);
            const double dLon = offsets[((b >> 5) * 3 + (b & 1)) % std::size(offsets)] * ((b & 0x02) ? -1 : 1);
            setDouble(table, i, latOff, lat + dLat);
            setDouble(table, i, lonOff, storedLon(lon + dLon));
        }
    };
    NavTables nav;
    place(nav.Airports, layout::apt::Lat, layout::apt::Lon);
    place(nav.Navaids, layout::nav::Lat, layout::nav::Lon);
    place(nav.Waypoints, layout::wpt::Lat, layout::wpt::Lon);
    place(nav.IlsComponents, layout::ils::Lat, layout::ils::Lon);
    in.fill(nav.Runways, 40);
    in.fill(nav.Comms, 40);
    LayerSwitches sw;
    sw.ShowAirport = switches & 1;
    sw.ShowVor = switches & 2;
    sw.ShowNdb = switches & 4;
    sw.ShowIls = switches & 8;
    sw.ShowWaypointT = switches & 16;
    sw.ShowWaypointE = switches & 32;
    sw.ShowWaypointV = switches & 64;
    sw.ShowMetar = switches & 128;
    const std::vector<std::string> metar{"A 1", "METAR AB 2"};
    HoverQuery q;
    q.lat = lat;
    q.lon = lon;
    q.zoomLevel = level % 18;
    q.sw = &sw;
    q.metar = &metar;
    // Separate states, so neither search sees records held by the other.
    HoverState fast, plain;
    std::vector<PopupLine> fastLines, plainLines;
    FUZZ_CHECK(hoverSearch(nav, q, fast, fastLines) == hoverSearchPlain(nav, q, plain, plainLines));
    FUZZ_CHECK(fastLines == plainLines);
    FUZZ_CHECK(fast.HoverAirport.held == plain.HoverAirport.held && fast.HoverAirport.bytes == plain.HoverAirport.bytes);
    FUZZ_CHECK(fast.HoverNavaid.held == plain.HoverNavaid.held && fast.HoverNavaid.bytes == plain.HoverNavaid.bytes);
    FUZZ_CHECK(fast.HoverWaypoint.held == plain.HoverWaypoint.held &&
               fast.HoverWaypoint.bytes == plain.HoverWaypoint.bytes);
    return 0;
}
