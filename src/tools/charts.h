#pragma once
// Aerodrome charts of French aerodromes on the French aeronautical information service's site.
#include "data/grid.h"

#include <optional>
#include <string>
#include <string_view>

namespace zephal {

// The chart kinds of cbSIA, by index.
enum class ChartKind { ArrDep = 0, Iac = 1, Vac = 2 };

// "LF" and two more letters, A to Z: the only idents the site holds charts for.
bool frenchAerodromeIdent(std::string_view ident);

// The chart's address: "https://" + host + the kind's path, every part percent-encoded. nameCp1252
// is the aerodrome's name (the VAC folder is its first letter). nullopt when the ident is not a
// French aerodrome's, the host is no host name, the kind is unknown, or VAC has no name to go by.
std::optional<std::string> chartAddress(std::string_view host, int kind, std::string_view ident,
                                        std::string_view nameCp1252);

// The aerodrome name (Windows-1252) of result row `row` that the VAC folder goes by: column 9 of an
// airport row; a runway end's column 9 holds "0", so it takes its airport's row, the nearest airport
// row above it with its identifier (the search lists the runway ends under their airport). nullopt
// for a runway end without its airport's row.
std::optional<std::string> chartAerodromeName(const Grid& results, int row);

// Every byte outside the unreserved characters as "%XX" (text is UTF-8).
std::string percentEncode(std::string_view text);

}  // namespace zephal
