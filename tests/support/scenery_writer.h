#pragma once
// Text of the simulator's scenery files, for the tests, the benchmarks and the demo folder:
// scenery configuration files (".SCF") and the object members of scenery archives.
#include <cstddef>
#include <string>
#include <vector>

namespace zephal {

// A position as the scenery configuration files write it: "48 30 00.00 N", "001 30 00.00 W".
std::string scfPosition(double degrees, bool latitude);
// An object file's position line after "<geop>", as the simulator writes it: "\t\t48 30' 00.00\"N",
// "\t\t0 09' 49.45\"E".
std::string geopPosition(double degrees, bool latitude);

struct SceneryBox {
    double llLat, llLon, urLat, urLon;  // degrees, west negative
};
// A whole ".SCF" file: name, coverage box, load box (the coverage widened by loadMargin degrees),
// archive name.
std::string scfFile(const std::string& name, const SceneryBox& coverage, double loadMargin, const std::string& archive);

struct ObjectPosition {
    double lat, lon;  // degrees, west negative
};
// Object blocks of a scenery member, each with its "<geop>" position and a few other tags.
std::string sceneryObjects(const std::vector<ObjectPosition>& positions);

}  // namespace zephal
