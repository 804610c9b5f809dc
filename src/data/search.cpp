#include "data/search.h"

#include "data/ascii.h"
#include "data/coords.h"
#include "data/messages.h"
#include "data/num_text.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zephal {

namespace rc = resultcol;

namespace {

void put(Grid& g, int col, int row, std::string_view text) { g.setCells(col, row, std::string(text)); }

std::uint64_t loadWord(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Whether a fixed-width field's value (its bytes before the first NUL) equals t, without cutting
// the field first: the first eight bytes of t and its NUL end are compared as one word.
class FieldEquals {
public:
    FieldEquals(CharField f, std::size_t recSize, std::string_view t) : f_(f), t_(t) {
        never_ = t.size() > f.width || t.find('\0') != std::string_view::npos;
        if (never_) return;
        len_ = t.size() + (t.size() < f.width ? 1 : 0);  // the NUL that ends a shorter value
        wordLen_ = f.off + 8 <= recSize ? std::min<std::size_t>(len_, 8) : 0;
        for (std::size_t i = 0; i < wordLen_; ++i) {
            const auto b = static_cast<std::uint64_t>(i < t.size() ? static_cast<unsigned char>(t[i]) : 0);
            expected_ |= b << (8 * i);
            mask_ |= 0xFFULL << (8 * i);
        }
    }
    bool operator()(const std::uint8_t* rec) const {
        if (never_) return false;
        if (wordLen_ > 0) {
            if (!candidate(rec)) return false;
            if (wordLen_ == len_) return true;  // t and its end were all in the word
        }
        return readChars(rec, f_.off, f_.width) == t_;
    }

    // Calls onMatch with every record of the table whose field equals t, in table order. Records
    // are tested eight at a time without a branch on each, so that many loads are in flight.
    template <class Rec, class OnMatch>
    void forEachMatch(const RecordTable<Rec>& table, OnMatch&& onMatch) const {
        if (never_) return;
        constexpr std::size_t Block = 16;
        const std::uint8_t* rec = table.data();
        const std::size_t n = table.count();
        std::size_t i = 0;
        if (wordLen_ > 0)
            for (; i + Block <= n; i += Block) {
                const std::uint8_t* b = rec + i * Rec::Size;
                bool any = false;
                for (std::size_t k = 0; k < Block; ++k) any |= candidate(b + k * Rec::Size);
                if (!any) continue;
                for (std::size_t k = 0; k < Block; ++k)
                    if ((*this)(b + k * Rec::Size) && !onMatch(Rec(b + k * Rec::Size))) return;
            }
        for (; i < n; ++i)
            if ((*this)(rec + i * Rec::Size) && !onMatch(Rec(rec + i * Rec::Size))) return;
    }

private:
    // The field's first bytes agree with t: selective enough that a block of records without a
    // match is passed with one well-predicted branch.
    bool candidate(const std::uint8_t* rec) const { return ((loadWord(rec + f_.off) ^ expected_) & mask_) == 0; }

    CharField f_;
    std::string_view t_;
    bool never_ = false;
    std::size_t len_ = 0, wordLen_ = 0;
    std::uint64_t expected_ = 0, mask_ = 0;
};

// Sixteen bytes compared at once (the compiler's vector extension: plain SSE2 or NEON code).
using Bytes16 = unsigned char __attribute__((vector_size(16)));

Bytes16 load16(const std::uint8_t* p) {
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool anyByte(Bytes16 v) {
#if defined(__SSE2__)
    return _mm_movemask_epi8(reinterpret_cast<__m128i>(v)) != 0;
#else
    std::uint64_t lo, hi;
    std::memcpy(&lo, &v, 8);
    std::memcpy(&hi, reinterpret_cast<const unsigned char*>(&v) + 8, 8);
    return (lo | hi) != 0;
#endif
}

// Whether a fixed-width field's value contains t (not empty). Records are first filtered on t's
// first and last characters, sixteen start positions at a time; only candidates are searched.
class FieldContains {
public:
    FieldContains(CharField f, std::size_t recSize, std::string_view t) : f_(f), t_(t) {
        never_ = t.empty() || t.size() > f.width || t.find('\0') != std::string_view::npos;
        if (never_) return;
        gap_ = t.size() - 1;
        const std::size_t starts = f.width - gap_;
        chunks_ = (starts + 15) / 16;
        // The last chunk ends at the last start, so that t's last character is looked for no further
        // than the field's end; with fewer than sixteen starts the filter reads on, inside the record.
        lastChunk_ = starts >= 16 ? starts - 16 : 0;
        filter_ = chunks_ <= 3 && f.off + lastChunk_ + gap_ + 16 <= recSize;
        first_ = Bytes16{} + static_cast<unsigned char>(t.front());
        last_ = Bytes16{} + static_cast<unsigned char>(t.back());
    }
    // Calls onMatch with every record of the table whose field contains t, in table order.
    template <class Rec, class OnMatch>
    void forEachMatch(const RecordTable<Rec>& table, OnMatch&& onMatch) const {
        if (never_) return;
        // The chunk count is fixed per loop so that the filter unrolls to a few instructions.
        switch (filter_ ? chunks_ : 0) {
            case 1: scan<1>(table, onMatch); break;
            case 2: scan<2>(table, onMatch); break;
            case 3: scan<3>(table, onMatch); break;
            default: scan<0>(table, onMatch); break;
        }
    }

private:
    CharField f_;
    std::string_view t_;
    bool never_ = false, filter_ = false;
    std::size_t gap_ = 0, chunks_ = 0, lastChunk_ = 0;
    Bytes16 first_{}, last_{};

    // Start positions from p on where t's first character stands and its last one gap_ further.
    Bytes16 ends(const std::uint8_t* p) const {
        return reinterpret_cast<Bytes16>((load16(p) == first_) & (load16(p + gap_) == last_));
    }
    template <int Chunks>
    Bytes16 candidates(const std::uint8_t* rec) const {
        const std::uint8_t* p = rec + f_.off;
        Bytes16 hit = ends(p);
        if constexpr (Chunks == 3) hit |= ends(p + 16);
        if constexpr (Chunks >= 2) hit |= ends(p + lastChunk_);
        return hit;
    }
    bool contains(const std::uint8_t* rec) const {
        return readChars(rec, f_.off, f_.width).find(t_) != std::string_view::npos;
    }

    template <int Chunks, class Rec, class OnMatch>
    void scan(const RecordTable<Rec>& table, OnMatch& onMatch) const {
        const std::uint8_t* rec = table.data();
        const std::size_t n = table.count();
        std::size_t i = 0;
        if constexpr (Chunks > 0) {
            // Eight records are filtered without a branch on each, so that many loads are in flight;
            // a block without a candidate costs one well-predicted branch. The fields of the block four
            // ahead are fetched meanwhile, by their last byte: the stride of the records alone does not
            // keep them coming from memory fast enough (fetching both ends of each was no faster).
            constexpr std::size_t Block = 8, Ahead = 4 * Block;
            for (; i + Block <= n; i += Block) {
                const std::uint8_t* b = rec + i * Rec::Size;
                if (i + Ahead + Block <= n)
                    for (std::size_t k = Ahead; k < Ahead + Block; ++k)
                        __builtin_prefetch(b + k * Rec::Size + f_.off + f_.width - 1);
                Bytes16 any{};
                for (std::size_t k = 0; k < Block; ++k) any |= candidates<Chunks>(b + k * Rec::Size);
                if (!anyByte(any)) continue;
                for (std::size_t k = 0; k < Block; ++k) {
                    const std::uint8_t* r = b + k * Rec::Size;
                    if (anyByte(candidates<Chunks>(r)) && contains(r)) onMatch(Rec(r));
                }
            }
        }
        for (; i < n; ++i) {
            const std::uint8_t* r = rec + i * Rec::Size;
            if (contains(r)) onMatch(Rec(r));
        }
    }
};

// How a search finds its records: fast, by the filters above, where a pilot waits for the result;
// plain, one record at a time, as the reference the fast one is held to. Each calls onMatch with
// the matching records in table order; an equality's onMatch returning false ends it.
struct FastFind {
    template <class Rec, class OnMatch>
    void equal(const RecordTable<Rec>& table, CharField f, std::string_view t, OnMatch&& onMatch) const {
        FieldEquals(f, Rec::Size, t).forEachMatch(table, onMatch);
    }
    template <class Rec, class OnMatch>
    void contains(const RecordTable<Rec>& table, CharField f, std::string_view t, OnMatch&& onMatch) const {
        FieldContains(f, Rec::Size, t).forEachMatch(table, onMatch);
    }
};

struct PlainFind {
    template <class Rec, class OnMatch>
    void equal(const RecordTable<Rec>& table, CharField f, std::string_view t, OnMatch&& onMatch) const {
        for (const Rec r : table)
            if (readChars(r.bytes(), f.off, f.width) == t && !onMatch(r)) return;
    }
    template <class Rec, class OnMatch>
    void contains(const RecordTable<Rec>& table, CharField f, std::string_view t, OnMatch&& onMatch) const {
        if (t.empty()) return;
        for (const Rec r : table)
            if (readChars(r.bytes(), f.off, f.width).find(t) != std::string_view::npos) onMatch(r);
    }
};

// Starts a search: the grid keeps one empty row, selected.
void startResults(Grid& g) {
    g.Clear();
    g.setRowCount(1);
    g.setRow(0);
    g.setCol(0);
}

// After a hit in `row`: one empty row follows and becomes the current one.
int nextRow(Grid& g, int row) {
    g.AddRow();
    return row + 1;
}

void endResults(Grid& g) {
    g.setRow(0);
    g.setCol(0);
}

}  // namespace

void setupResultGrid(Grid& g) {
    static constexpr GridColumn columns[rc::Count] = {{"", 20}, {"", 60}, {"", 30}, {"", 40}, {"", 115}, {"", 64},
                                                      {"", 64}, {"", 64}, {"", 64}, {"", 64}, {"", 64}};
    applyShape(g,
               {.cols = rc::Count, .rows = 1, .fixedRows = 0, .fixedCols = 0, .rowSelect = true, .columns = columns});
}

void hideResultColumns(Grid& g) {
    g.HideColumn(rc::Tag);
    g.HideColumns(rc::Lat, rc::Elevation);
    g.HideColumns(rc::Name, 14);
}

std::string searchText(std::string_view text) { return asciiUpper(text); }

int navaidResultPicture(std::int32_t kind) {
    switch (kind) {
        case 1: return 5;
        case 4: case 5: case 16: case 17: return 7;
        case 8: case 32: case 48: return 3;
        default: return Grid::NoPicture;
    }
}

std::string navaidDescription(std::int32_t kind, double freq) {
    const std::string f = Float_To_Str(freq);
    switch (kind) {
        case 1: return "VOR " + f + " mhz";
        case 4: return " TACAN " + f + " mhz";
        case 5: return " VORTAC " + f + " mhz";
        case 8: return " NDB " + f + " khz";
        case 16: return " DME " + f + " mhz";
        case 17: return " VOR DME " + f + " mhz";
        case 32: return " Locator " + f + " khz";
        case 48: return " Locator DME " + f + " khz";
        default: return {};
    }
}

int waypointResultPicture(std::int32_t kind) {
    switch (kind) {
        case 1: return 33;
        case 2: return 20;
        case 4: return 13;
        case 5: return 21;
        default: return 12;
    }
}

std::string_view waypointDescription(std::int32_t kind) {
    switch (kind) {
        case 1: return "WPT Terminal";
        case 2: return "WPT VFR";
        case 4: return "WPT High+Low";
        case 5: return "WPT High Alt RNAV";
        default: return "?";
    }
}

void writeAirportRow(Grid& g, int row, const TAirportRec& a) {
    g.AddImageIdx(rc::Picture, row, 8);
    put(g, rc::Ident, row, a.Ident());
    put(g, rc::Country, row, a.Country());
    put(g, rc::Tag, row, TagAirport);
    put(g, rc::Desc, row, a.Name());
    g.setCells(rc::Lat, row, Float_To_Str(a.Lat()));
    g.setCells(rc::Lon, row, Float_To_Str(a.Lon()));
    g.setCells(rc::Elevation, row, intText(a.Elevation()));
    put(g, rc::Key, row, a.Key());
    put(g, rc::Name, row, a.Name());
    put(g, rc::Freq, row, "0");
    g.setCells(rc::MagVar, row, Float_To_Str(a.MagVar()));
    put(g, rc::Kind, row, "0");
}

void writeRunwayEndRows(Grid& g, int row, const TRunwayRec& r, std::string_view airportIdent) {
    const std::string length = intText(r.Length()) + " ft";
    for (int end = 0; end < 2; ++end) {
        const int at = row + end;
        g.AddImageIdx(rc::Picture, at, 10);
        put(g, rc::Ident, at, airportIdent);
        put(g, rc::Country, at, end == 0 ? r.IdentA() : r.IdentB());
        put(g, rc::Tag, at, TagRunway);
        g.setCells(rc::Desc, at, length);
        g.setCells(rc::Lat, at, Float_To_Str(end == 0 ? r.LatA() : r.LatB()));
        g.setCells(rc::Lon, at, Float_To_Str(end == 0 ? r.LonA() : r.LonB()));
        for (int c : {rc::Elevation, rc::Key, rc::Name, rc::Freq, rc::MagVar}) put(g, c, at, "0");
        put(g, rc::Kind, at, "1");
    }
}

void writeNavaidRow(Grid& g, int row, const TNavaidRec& n) {
    const int pic = navaidResultPicture(n.Kind());
    if (pic != Grid::NoPicture) g.AddImageIdx(rc::Picture, row, pic);
    put(g, rc::Ident, row, n.Ident());
    put(g, rc::Country, row, n.Country());
    put(g, rc::Tag, row, TagNavaid);
    g.setCells(rc::Desc, row, navaidDescription(n.Kind(), n.Freq()));
    g.setCells(rc::Lat, row, Float_To_Str(n.Lat()));
    g.setCells(rc::Lon, row, Float_To_Str(n.Lon()));
    put(g, rc::Key, row, n.Key());
    put(g, rc::Name, row, n.Name());
    g.setCells(rc::Freq, row, Float_To_Str(n.Freq()));
    g.setCells(rc::MagVar, row, Float_To_Str(n.MagVar()));
    g.setCells(rc::Kind, row, intText(n.Kind()));
}

void writeWaypointRow(Grid& g, int row, const TWaypointRec& w) {
    g.AddImageIdx(rc::Picture, row, waypointResultPicture(w.Kind()));
    put(g, rc::Ident, row, w.Ident());
    put(g, rc::Country, row, w.Country());
    put(g, rc::Tag, row, TagWaypoint);
    put(g, rc::Desc, row, waypointDescription(w.Kind()));
    g.setCells(rc::Lat, row, Float_To_Str(w.Lat()));
    g.setCells(rc::Lon, row, Float_To_Str(w.Lon()));
    put(g, rc::Elevation, row, "0");
    put(g, rc::Key, row, w.Key());
    put(g, rc::Name, row, w.Ident());
    put(g, rc::Freq, row, "0");
    g.setCells(rc::MagVar, row, Float_To_Str(w.MagVar()));
    put(g, rc::Kind, row, "4096");
}

namespace {

template <class Find>
int identSearch(const NavTables& nav, std::string_view t, Grid& g, const Find& find) {
    Grid::Batch batch(g);
    startResults(g);
    int row = 0;
    // Only the first airport of that identifier, then its runways.
    find.equal(nav.Airports, layout::apt::Ident, t, [&](const TAirportRec& a) {
        writeAirportRow(g, row, a);
        row = nextRow(g, row);
        const std::string_view key = a.Key();
        // A runway with an empty airport key belongs to no airport.
        if (key.empty()) return false;
        find.equal(nav.Runways, layout::rwy::AirportKey, key, [&](const TRunwayRec& r) {
            g.AddRow();
            writeRunwayEndRows(g, row, r, a.Ident());
            row = nextRow(g, row + 1);
            return true;
        });
        return false;  // only the first airport of that identifier
    });
    find.equal(nav.Navaids, layout::nav::Ident, t, [&](const TNavaidRec& n) {
        writeNavaidRow(g, row, n);
        row = nextRow(g, row);
        return true;
    });
    find.equal(nav.Waypoints, layout::wpt::Ident, t, [&](const TWaypointRec& w) {
        writeWaypointRow(g, row, w);
        row = nextRow(g, row);
        return true;
    });
    endResults(g);
    return row;
}

template <class Find>
int nameSearch(const NavTables& nav, std::string_view t, Grid& g, const Find& find) {
    Grid::Batch batch(g);
    startResults(g);
    int row = 0;
    find.contains(nav.Airports, layout::apt::Name, t, [&](const TAirportRec& a) {
        writeAirportRow(g, row, a);
        row = nextRow(g, row);
    });
    endResults(g);
    return row;
}

}  // namespace

int searchByIdent(const NavTables& nav, std::string_view t, Grid& g) { return identSearch(nav, t, g, FastFind{}); }
int searchByName(const NavTables& nav, std::string_view t, Grid& g) { return nameSearch(nav, t, g, FastFind{}); }
int searchByIdentPlain(const NavTables& nav, std::string_view t, Grid& g) { return identSearch(nav, t, g, PlainFind{}); }
int searchByNamePlain(const NavTables& nav, std::string_view t, Grid& g) { return nameSearch(nav, t, g, PlainFind{}); }

std::string hitCountText(const Grid& g) {
    const int hits = g.RowCount() - 1;
    return Format(Msg(hits == 1 ? msg::HitCountOne : msg::HitCount), {hits});
}

}  // namespace zephal
