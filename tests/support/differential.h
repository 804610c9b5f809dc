#pragma once
// Holding a fast pass against its plain reference: tables of random records, random texts, and the
// first difference between two result grids.
#include "data/grid.h"
#include "data/nav_tables.h"

#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace zephal {

// Every byte drawn from alphabet: with a few letters and NUL, short texts match often and fields
// carry bytes after their NUL, or fill their width without one.
template <class Rec>
void randomRecords(RecordTable<Rec>& t, std::size_t n, std::mt19937& rng, std::string_view alphabet) {
    std::uint8_t* p = t.resize(n);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (std::size_t i = 0; i < n * Rec::Size; ++i) p[i] = static_cast<std::uint8_t>(alphabet[pick(rng)]);
}

template <class Rec>
void setDouble(RecordTable<Rec>& t, std::size_t i, std::size_t off, double v) {
    std::memcpy(t.recordBytes(i) + off, &v, sizeof v);
}

inline std::string randomText(std::mt19937& rng, std::string_view alphabet, std::size_t maxLen) {
    std::uniform_int_distribution<std::size_t> len(0, maxLen), pick(0, alphabet.size() - 1);
    std::string s(len(rng), ' ');
    for (char& c : s) c = alphabet[pick(rng)];
    return s;
}

// Empty when both grids hold the same rows, cells and pictures; else where they first differ.
inline std::string gridDifference(const Grid& a, const Grid& b) {
    if (a.RowCount() != b.RowCount() || a.ColCount() != b.ColCount())
        return "shape " + std::to_string(a.RowCount()) + "x" + std::to_string(a.ColCount()) + " against " +
               std::to_string(b.RowCount()) + "x" + std::to_string(b.ColCount());
    for (int r = 0; r < a.RowCount(); ++r)
        for (int c = 0; c < a.ColCount(); ++c)
            if (a.Cells(c, r) != b.Cells(c, r) || a.ImageIdx(c, r) != b.ImageIdx(c, r))
                return "cell " + std::to_string(c) + "," + std::to_string(r) + ": \"" + a.Cells(c, r) + "\" against \"" +
                       b.Cells(c, r) + "\"";
    if (a.Row() != b.Row() || a.Col() != b.Col()) return "selection";
    return {};
}

}  // namespace zephal
