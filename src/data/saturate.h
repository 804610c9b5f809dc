#pragma once
// Double to integer conversions that are defined for every double: toward zero, saturated at the
// integer type's bounds, and 0 for NaN. A plain cast of a value out of range is undefined behaviour.
#include <limits>
#include <type_traits>

namespace zephal {

template <class Int>
constexpr Int truncSat(double v) {
    static_assert(std::is_integral_v<Int>);
    if (v != v) return 0;  // NaN
    // The bounds as doubles: the upper one rounds up to a power of two, which is past the range.
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (v <= lo) return std::numeric_limits<Int>::min();
    if (v >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

}  // namespace zephal
