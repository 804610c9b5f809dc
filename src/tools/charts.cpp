/*
 * Builds the https address of a French aerodrome's chart and finds, in the search results grid,
 * the name that address may need. The text chartAerodromeName returns is in the encoding
 * chartAddress expects for its name, and only the VAC path uses it. Nothing is fetched and no
 * state is kept.
 */
#include "tools/charts.h"

#include "data/search.h"
#include "data/text_codec.h"
#include "tools/metar_download.h"

namespace zephal {

bool frenchAerodromeIdent(std::string_view ident) {
    if (ident.size() != 4 || ident[0] != 'L' || ident[1] != 'F') return false;
    return ident[2] >= 'A' && ident[2] <= 'Z' && ident[3] >= 'A' && ident[3] <= 'Z';
}

std::string percentEncode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Unsigned, because a negative char from a byte above 7F would index outside hex below.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> chartAerodromeName(const Grid& results, int row) {
    namespace rc = resultcol;
    if (results.Cells(rc::Tag, row) != TagRunway) return results.Cells(rc::Name, row);
    const std::string& ident = results.Cells(rc::Ident, row);
    for (int r = row - 1; r >= 0; --r)
        if (results.Cells(rc::Tag, r) == TagAirport && results.Cells(rc::Ident, r) == ident)
            return results.Cells(rc::Name, r);
    return std::nullopt;
}

std::optional<std::string> chartAddress(std::string_view host, int kind, std::string_view ident,
                                        std::string_view nameCp1252) {
    if (!frenchAerodromeIdent(ident) || !validHostName(host)) return std::nullopt;
    const std::string id(ident);
    std::string path = "/aip/enligne/METROPOLE/AIP/";
    switch (kind) {
        // Only the file name is encoded, since percentEncode would turn the path's "/" into "%2F".
        // For LFPG it gives "ARR%20DEP%20AD%202.LFPG.pdf".
        case static_cast<int>(ChartKind::ArrDep): path += "ARR-DEP/" + percentEncode("ARR DEP AD 2." + id + ".pdf"); break;
        case static_cast<int>(ChartKind::Iac): path += "IAC/" + percentEncode("IAC AD 2." + id + ".pdf"); break;
        case static_cast<int>(ChartKind::Vac): {
            if (nameCp1252.empty()) return std::nullopt;
            // The letter is cut off before the conversion, while one byte is still one character:
            // C9 becomes the UTF-8 bytes C3 89, so the folder is "%C3%89".
            const std::string first = cp1252ToUtf8(nameCp1252.substr(0, 1));
            path += "VAC/" + percentEncode(first) + "/" + percentEncode("VAC AD 2." + id + ".pdf");
            break;
        }
        default: return std::nullopt;
    }
    return "https://" + std::string(host) + path;
}

}  // namespace zephal
