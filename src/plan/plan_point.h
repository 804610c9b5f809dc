#pragma once
// One point of the flight plan and the plan itself, in flight order.
#include <cstdint>
#include <string>
#include <vector>

namespace zephal {

struct TPlnPoint {
    static constexpr std::size_t NameMax = 64, DbKeyMax = 7, TypeTagMax = 4;
    static constexpr double NoAlt = -99999.0;

    std::string Name;     // at most NameMax characters
    double Lat = 0;       // arc-seconds, north positive
    double Lon = 0;       // arc-seconds, 0..1296000 east
    double Elevation = 0;
    double LlpsFourth = 0;
    std::string DbKey;    // at most DbKeyMax characters
    std::string TypeTag;  // "snav", "sarw", "srnw", "wywy", "usrw"
    double Alt = 0;       // feet; NoAlt means none
    double Speed = 0;     // knots; 0 or less means the cruise speed
    double Course = 0;    // of the leg to the next point, whole degrees
    double Dist = 0;      // nautical miles
    std::string Ident;
    double Freq = 0;
    double MagVar = 0;
    std::int32_t Kind = 0;
    std::int32_t LegTime = 0;  // whole minutes

    // The short-string fields keep at most their width.
    bool operator==(const TPlnPoint&) const = default;

    void setName(std::string s) { Name = std::move(s); if (Name.size() > NameMax) Name.resize(NameMax); }
    void setDbKey(std::string s) { DbKey = std::move(s); if (DbKey.size() > DbKeyMax) DbKey.resize(DbKeyMax); }
    void setTypeTag(std::string s) { TypeTag = std::move(s); if (TypeTag.size() > TypeTagMax) TypeTag.resize(TypeTagMax); }
};

using PlanList = std::vector<TPlnPoint>;  // point i is row i + 1 of the plan table

}  // namespace zephal
