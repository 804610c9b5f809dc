#pragma once
// The in-memory navigation tables: each one contiguous block of fixed-size records, read unchanged
// from the simulator's archives and scanned linearly.
#include "data/records.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zephal {

template <class Rec>
class RecordTable {
public:
    static constexpr std::size_t RecSize = Rec::Size;

    std::size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    Rec operator[](std::size_t i) const { return Rec(bytes_.data() + i * RecSize); }

    // Sizes the table to n zeroed records; returns the writable bytes.
    std::uint8_t* resize(std::size_t n) {
        bytes_.assign(n * RecSize, 0);
        count_ = n;
        return bytes_.data();
    }
    std::uint8_t* recordBytes(std::size_t i) { return bytes_.data() + i * RecSize; }
    const std::uint8_t* data() const { return bytes_.data(); }
    void clear() { bytes_.clear(); count_ = 0; }

    class iterator {
    public:
        iterator(const std::uint8_t* p) : p_(p) {}
        Rec operator*() const { return Rec(p_); }
        iterator& operator++() { p_ += RecSize; return *this; }
        bool operator!=(const iterator& o) const { return p_ != o.p_; }

    private:
        const std::uint8_t* p_;
    };
    iterator begin() const { return {bytes_.data()}; }
    iterator end() const { return {bytes_.data() + count_ * RecSize}; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t count_ = 0;
};

struct NavTables {
    RecordTable<TWaypointRec> Waypoints;
    RecordTable<TAirportRec> Airports;
    RecordTable<TCommRec> Comms;
    RecordTable<TIlsRec> IlsComponents;
    RecordTable<TNavaidRec> Navaids;
    RecordTable<TRunwayRec> Runways;
    RecordTable<TAirwaySegRec> AirwaySegs;
    RecordTable<TBoundaryRec> Boundaries;
};

}  // namespace zephal
