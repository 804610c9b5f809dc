/*
 * Gives typed access to packed navigation records without copying or parsing them first. The
 * constants in layout hold each record's size and field offsets, and the view classes pass them to
 * RecView's helpers, which decode a field anew at every call. A view holds just a pointer, so it
 * is cheap to pass by value but must not outlive the table's bytes. Table scans place record i at
 * i * Size from the start. Records are linked by text: searchByIdent finds an airport's runways by
 * comparing their AirportKey with the airport's Key.
 */
#pragma once
// The simulator's navigation records, held byte for byte as stored. Each record type is a light
// view over one record's bytes; the layouts below read like the table of offsets they come from.
#include "data/bytes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zephal {

// off counts bytes from the record's start and width is the room reserved, not the length of the
// value. A shorter value ends at its first NUL, while one that fills the field has no terminator.
// {18, 5} covers bytes 18 to 22.
struct CharField { std::size_t off, width; };

namespace layout {
namespace wpt {
// A record's Size is also the stride of a scan, so an error of one byte here would shift each
// record after the first: record 2 starts at byte 210.
constexpr std::size_t Size = 105;
constexpr CharField Key{4, 10}, Ident{14, 26}, Country{40, 3};
// Fields are packed without alignment: Kind takes bytes 47 to 50, Usage 51 to 54 and Lat 55 to 62.
// An ordinary struct laid over the bytes would gain padding and read the wrong places, which is
// why offsets are used.
constexpr std::size_t Hidden = 46, Kind = 47, Usage = 51, Lat = 55, Lon = 63, MagVar = 71;
}  // namespace wpt
namespace apt {
constexpr std::size_t Size = 260;
constexpr CharField Key{4, 10}, Ident{18, 5}, Name{23, 40}, Country{63, 3};
constexpr std::size_t Lat = 93, Lon = 101, Elevation = 109, MagVar = 166, Altitude = 174;
}  // namespace apt
namespace comm {
constexpr std::size_t Size = 104;
constexpr CharField AirportKey{14, 10}, Name{24, 24};
// The array starts right where Name ends, 24 + 24 = 48, and its 40 bytes run to byte 87.
constexpr std::size_t Freqs = 48;  // 5 doubles
}  // namespace comm
namespace ils {
constexpr std::size_t Size = 130;
constexpr CharField Key{4, 10}, AirportKey{14, 10}, RunwayIdent{24, 4}, Ident{28, 6}, Name{34, 40};
// Lon ends at byte 93 and Freq starts at 98, so an offset can't be worked out by adding up the
// sizes of the fields listed before it.
constexpr std::size_t Kind = 74, Lat = 78, Lon = 86, Freq = 98;
}  // namespace ils
namespace nav {
constexpr std::size_t Size = 129;
constexpr CharField Key{4, 10}, Ident{14, 5}, Name{19, 40}, Country{83, 3};
constexpr std::size_t Freq = 59, MagVar = 67, Kind = 89, Lat = 101, Lon = 109, Elevation = 117;
}  // namespace nav
namespace rwy {
constexpr std::size_t Size = 271;
constexpr CharField AirportKey{14, 10}, IdentA{59, 4}, IdentB{155, 4};
constexpr std::size_t Length = 24;
constexpr std::size_t LatA = 63, LonA = 71, LocHdgA = 83, HdgA = 91;
// The second end repeats the layout of the first 96 bytes further on: LatA 63 becomes LatB 159,
// and HdgA 91 becomes HdgB 187. IdentA and IdentB, at 59 and 155, keep the same distance.
constexpr std::size_t LatB = 159, LonB = 167, LocHdgB = 179, HdgB = 187;
}  // namespace rwy
namespace awy {
constexpr std::size_t Size = 143;
constexpr CharField Name{15, 7};
// Lon2 takes bytes 135 to 142, the last of the 143, so a longer read from that offset would run
// into the next record or past the table.
constexpr std::size_t Level = 29, Lat1 = 111, Lon1 = 119, Lat2 = 127, Lon2 = 135;
}  // namespace awy
namespace bdry {
constexpr std::size_t Size = 145;
constexpr std::size_t Kind = 53, Shape = 61, Lat1 = 63, Lon1 = 71, Lat2 = 79, Lon2 = 87;
constexpr std::size_t CentreLat = 95, CentreLon = 103, Radius = 111;
}  // namespace bdry
}  // namespace layout

// Common base: a pointer to one record's bytes, owned by its table.
class RecView {
public:
    // A default-built view holds null. The accessors don't test for it, so code that may hold such
    // a view must check bytes() before reading a field.
    explicit RecView(const std::uint8_t* p = nullptr) : p_(p) {}
    const std::uint8_t* bytes() const { return p_; }

protected:
    // The result is a string_view and owns no text, so copy it into a std::string if it has to
    // outlive the table.
    std::string_view chars(CharField f) const { return readChars(p_, f.off, f.width); }
    std::int32_t i32(std::size_t off) const { return readI32(p_, off); }
    double f64(std::size_t off) const { return readF64(p_, off); }
    const std::uint8_t* p_;
};

class TWaypointRec : public RecView {
public:
    static constexpr std::size_t Size = layout::wpt::Size;
    using RecView::RecView;
    std::string_view Key() const { return chars(layout::wpt::Key); }
    // The layout lists no separate name for a waypoint, so writeWaypointRow uses this value for
    // both the identifier and the name column.
    std::string_view Ident() const { return chars(layout::wpt::Ident); }
    std::string_view Country() const { return chars(layout::wpt::Country); }
    // Any nonzero byte counts as hidden, not just 1.
    bool Hidden() const { return p_[layout::wpt::Hidden] != 0; }
    std::int32_t Kind() const { return i32(layout::wpt::Kind); }
    std::int32_t Usage() const { return i32(layout::wpt::Usage); }
    double Lat() const { return f64(layout::wpt::Lat); }
    double Lon() const { return f64(layout::wpt::Lon); }
    double MagVar() const { return f64(layout::wpt::MagVar); }
};

class TAirportRec : public RecView {
public:
    static constexpr std::size_t Size = layout::apt::Size;
    using RecView::RecView;
    // searchByIdent looks for runways under this key, and skips that step when it is empty because
    // runways without an airport have an empty key too.
    std::string_view Key() const { return chars(layout::apt::Key); }
    std::string_view Ident() const { return chars(layout::apt::Ident); }
    std::string_view Name() const { return chars(layout::apt::Name); }
    std::string_view Country() const { return chars(layout::apt::Country); }
    double Lat() const { return f64(layout::apt::Lat); }
    double Lon() const { return f64(layout::apt::Lon); }
    std::int32_t Elevation() const { return i32(layout::apt::Elevation); }
    double MagVar() const { return f64(layout::apt::MagVar); }
    std::int32_t Altitude() const { return i32(layout::apt::Altitude); }
};

class TCommRec : public RecView {
public:
    static constexpr std::size_t Size = layout::comm::Size;
    using RecView::RecView;
    std::string_view AirportKey() const { return chars(layout::comm::AirportKey); }
    std::string_view Name() const { return chars(layout::comm::Name); }
    // The index is not checked. 0 reads at byte 48 and 4 at byte 80; 5 would read at 88, still
    // inside the record, so the mistake would yield a meaningless number rather than a crash.
    double Freq(int i) const { return f64(layout::comm::Freqs + 8 * static_cast<std::size_t>(i)); }  // i in 0..4
};

class TIlsRec : public RecView {
public:
    static constexpr std::size_t Size = layout::ils::Size;
    using RecView::RecView;
    std::string_view Key() const { return chars(layout::ils::Key); }
    std::string_view AirportKey() const { return chars(layout::ils::AirportKey); }
    std::string_view RunwayIdent() const { return chars(layout::ils::RunwayIdent); }
    std::string_view Ident() const { return chars(layout::ils::Ident); }
    std::string_view Name() const { return chars(layout::ils::Name); }
    std::int32_t Kind() const { return i32(layout::ils::Kind); }
    double Lat() const { return f64(layout::ils::Lat); }
    double Lon() const { return f64(layout::ils::Lon); }
    double Freq() const { return f64(layout::ils::Freq); }
};

class TNavaidRec : public RecView {
public:
    static constexpr std::size_t Size = layout::nav::Size;
    using RecView::RecView;
    std::string_view Key() const { return chars(layout::nav::Key); }
    std::string_view Ident() const { return chars(layout::nav::Ident); }
    std::string_view Name() const { return chars(layout::nav::Name); }
    double Freq() const { return f64(layout::nav::Freq); }
    double MagVar() const { return f64(layout::nav::MagVar); }
    std::string_view Country() const { return chars(layout::nav::Country); }
    std::int32_t Kind() const { return i32(layout::nav::Kind); }
    double Lat() const { return f64(layout::nav::Lat); }
    double Lon() const { return f64(layout::nav::Lon); }
    std::int32_t Elevation() const { return i32(layout::nav::Elevation); }
};

// The word a navaid's kind goes by (the map's pop-up, the printed plan); nullptr for any other kind.
constexpr const char* navaidKindWord(std::int32_t kind) {
    // Test the result before making a std::string of it, as null is not allowed there. Kind 16
    // gives nullptr here although navaidDescription has a text for it, so the two lists are not
    // interchangeable.
    switch (kind) {
        case 1: return "VOR";
        case 4: return "TACAN";
        case 5: return "VORTAC";
        case 8: return "NDB";
        case 17: return "VOR DME";
        case 32: return "LOCATOR";
        case 48: return "LOCATOR DME";
        default: return nullptr;
    }
}

// One record describes both ends of a runway, and writeRunwayEndRows turns it into two result
// rows. It holds the airport's key but no airport identifier among its fields, so the caller has
// to supply that.
class TRunwayRec : public RecView {
public:
    static constexpr std::size_t Size = layout::rwy::Size;
    using RecView::RecView;
    std::string_view AirportKey() const { return chars(layout::rwy::AirportKey); }
    std::int32_t Length() const { return i32(layout::rwy::Length); }
    std::string_view IdentA() const { return chars(layout::rwy::IdentA); }
    double LatA() const { return f64(layout::rwy::LatA); }
    double LonA() const { return f64(layout::rwy::LonA); }
    double LocHdgA() const { return f64(layout::rwy::LocHdgA); }
    double HdgA() const { return f64(layout::rwy::HdgA); }
    std::string_view IdentB() const { return chars(layout::rwy::IdentB); }
    double LatB() const { return f64(layout::rwy::LatB); }
    double LonB() const { return f64(layout::rwy::LonB); }
    double LocHdgB() const { return f64(layout::rwy::LocHdgB); }
    double HdgB() const { return f64(layout::rwy::HdgB); }
};

class TAirwaySegRec : public RecView {
public:
    static constexpr std::size_t Size = layout::awy::Size;
    using RecView::RecView;
    std::string_view Name() const { return chars(layout::awy::Name); }
    // The raw byte is returned as a character without checking it against known levels, so callers
    // must cope with unexpected values.
    char Level() const { return static_cast<char>(p_[layout::awy::Level]); }
    double Lat1() const { return f64(layout::awy::Lat1); }
    double Lon1() const { return f64(layout::awy::Lon1); }
    double Lat2() const { return f64(layout::awy::Lat2); }
    double Lon2() const { return f64(layout::awy::Lon2); }
};

class TBoundaryRec : public RecView {
public:
    static constexpr std::size_t Size = layout::bdry::Size;
    using RecView::RecView;
    std::int32_t Kind() const { return i32(layout::bdry::Kind); }
    char Shape() const { return static_cast<char>(p_[layout::bdry::Shape]); }
    double Lat1() const { return f64(layout::bdry::Lat1); }
    double Lon1() const { return f64(layout::bdry::Lon1); }
    double Lat2() const { return f64(layout::bdry::Lat2); }
    double Lon2() const { return f64(layout::bdry::Lon2); }
    double CentreLat() const { return f64(layout::bdry::CentreLat); }
    double CentreLon() const { return f64(layout::bdry::CentreLon); }
    // Unlike the coordinates around it this is a four-byte integer, at bytes 111 to 114; reading
    // it as a double would take in four bytes beyond it.
    std::int32_t Radius() const { return i32(layout::bdry::Radius); }
};

}  // namespace zephal
