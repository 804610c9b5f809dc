#pragma once
// Aerodrome charts of French aerodromes on the French aeronautical information service's site.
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

// Every byte outside the unreserved characters as "%XX" (text is UTF-8).
std::string percentEncode(std::string_view text);

}  // namespace zephal
