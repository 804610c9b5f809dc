#pragma once
// Fills the simulator's navigation records field by field, in their stored layouts.
#include "data/nav_tables.h"
#include "data/records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

struct WaypointFields {
    std::string key{}, ident{}, country{};
    bool hidden = false;
    std::int32_t kind = 4, usage = 3;
    double lat = 0, lon = 0, magVar = 0;
};

struct AirportFields {
    std::string key{}, ident{}, name{}, country{};
    double lat = 0, lon = 0;
    std::int32_t elevation = 0;
    double magVar = 0;
    std::int32_t altitude = 0;
};

struct CommFields {
    std::string airportKey{}, name{};
    double freqs[5] = {};
};

struct IlsFields {
    std::string key{}, airportKey{}, runwayIdent{}, ident{}, name{};
    std::int32_t kind = 64;
    double lat = 0, lon = 0, freq = 0;
};

struct NavaidFields {
    std::string key{}, ident{}, name{};
    double freq = 0, magVar = 0;
    std::string country{};
    std::int32_t kind = 1;
    double lat = 0, lon = 0;
    std::int32_t elevation = 0;
};

struct RunwayFields {
    std::string airportKey{};
    std::int32_t length = 0;
    std::string identA{};
    double latA = 0, lonA = 0, locHdgA = 0, hdgA = 0;
    std::string identB{};
    double latB = 0, lonB = 0, locHdgB = 0, hdgB = 0;
};

struct AirwayFields {
    std::string name{};
    char level = 'H';
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
};

struct BoundaryFields {
    std::int32_t kind = 0;
    char shape = 'G';
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    double centreLat = 0, centreLon = 0;
    std::int32_t radius = 0;
};

// Writes the listed fields into one record's bytes (p holds the record's size); other bytes untouched.
void fillRecord(std::uint8_t* p, const WaypointFields& f);
void fillRecord(std::uint8_t* p, const AirportFields& f);
void fillRecord(std::uint8_t* p, const CommFields& f);
void fillRecord(std::uint8_t* p, const IlsFields& f);
void fillRecord(std::uint8_t* p, const NavaidFields& f);
void fillRecord(std::uint8_t* p, const RunwayFields& f);
void fillRecord(std::uint8_t* p, const AirwayFields& f);
void fillRecord(std::uint8_t* p, const BoundaryFields& f);

// The record size of each field set's record.
inline constexpr std::size_t recordSize(const WaypointFields&) { return TWaypointRec::Size; }
inline constexpr std::size_t recordSize(const AirportFields&) { return TAirportRec::Size; }
inline constexpr std::size_t recordSize(const CommFields&) { return TCommRec::Size; }
inline constexpr std::size_t recordSize(const IlsFields&) { return TIlsRec::Size; }
inline constexpr std::size_t recordSize(const NavaidFields&) { return TNavaidRec::Size; }
inline constexpr std::size_t recordSize(const RunwayFields&) { return TRunwayRec::Size; }
inline constexpr std::size_t recordSize(const AirwayFields&) { return TAirwaySegRec::Size; }
inline constexpr std::size_t recordSize(const BoundaryFields&) { return TBoundaryRec::Size; }

// Appends one zeroed record of the type's size to out and fills it.
template <class Fields>
void appendRecord(std::vector<std::uint8_t>& out, const Fields& f) {
    std::size_t at = out.size();
    out.resize(at + recordSize(f), 0);
    fillRecord(out.data() + at, f);
}

// One record's bytes.
template <class Fields>
std::vector<std::uint8_t> record(const Fields& f) {
    std::vector<std::uint8_t> out;
    appendRecord(out, f);
    return out;
}

// Sizes the table to the rows and fills one record from each.
template <class Rec, class Fields>
void fillTable(RecordTable<Rec>& table, const std::vector<Fields>& rows) {
    std::uint8_t* p = table.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) fillRecord(p + i * Rec::Size, rows[i]);
}

// The table's records one after another, as an archive stores them.
template <class Rec>
std::vector<std::uint8_t> tableBytes(const RecordTable<Rec>& table) {
    return {table.data(), table.data() + table.count() * Rec::Size};
}

// A made-up database key of 10 characters: country, table letter, number on 7 digits.
std::string databaseKey(std::string_view country, char table, std::size_t n);

}  // namespace zephal
