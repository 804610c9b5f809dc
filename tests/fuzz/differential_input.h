#pragma once
// Tables for the differential harnesses, made from the fuzzer's bytes: each table takes a count
// from one byte, then its records' bytes from the input, over and over, so that short inputs fill
// them too.
#include "data/nav_tables.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zephal::fuzz {

class InputBytes {
public:
    explicit InputBytes(std::string_view in) : in_(in) {}
    std::uint8_t byte() { return in_.empty() ? 0 : static_cast<std::uint8_t>(in_[at_++ % in_.size()]); }
    std::string_view take(std::size_t n) {
        if (at_ >= in_.size()) return {};
        const std::string_view s = in_.substr(at_, n);
        at_ += s.size();
        return s;
    }
    template <class Rec>
    void fill(RecordTable<Rec>& t, std::size_t maxCount) {
        const std::size_t n = byte() % (maxCount + 1);
        std::uint8_t* p = t.resize(n);
        for (std::size_t i = 0; i < n * Rec::Size; ++i) p[i] = byte();
    }

private:
    std::string_view in_;
    std::size_t at_ = 0;
};

}  // namespace zephal::fuzz
