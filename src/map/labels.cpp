#include "map/labels.h"

#include <algorithm>

namespace zephal {

void LabelSpace::reset(int w, int h) {
    cols_ = std::max(w, 1) / Cell + 1;
    rows_ = std::max(h, 1) / Cell + 1;
    boxes_.clear();
    reserved_.clear();
    cells_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), {});
}

template <class F>
bool LabelSpace::eachCell(const LabelBox& box, F f) const {
    // Boxes past the map's edges share its border cells: they are still compared with each other.
    auto col = [&](int x) { return std::clamp(x / Cell - (x < 0 ? 1 : 0), 0, cols_ - 1); };
    auto row = [&](int y) { return std::clamp(y / Cell - (y < 0 ? 1 : 0), 0, rows_ - 1); };
    const int c0 = col(box.l), c1 = col(box.r - 1), r0 = row(box.t), r1 = row(box.b - 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (!f(static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c)))
                return false;
    return true;
}

bool LabelSpace::take(const LabelBox& box) {
    if (box.r <= box.l || box.b <= box.t) return true;  // an empty label covers nothing
    if (cells_.empty()) reset(1, 1);
    const bool free = eachCell(box, [&](std::size_t cell) {
        for (std::uint32_t i : cells_[cell])
            if (boxes_[i].meets(box)) return false;
        return true;
    });
    if (!free) return false;
    const auto index = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(box);
    eachCell(box, [&](std::size_t cell) {
        cells_[cell].push_back(index);
        return true;
    });
    return true;
}

void LabelSpace::reserve(const void* owner, const LabelBox& box) {
    reserved_.push_back({owner, take(box)});
}

bool LabelSpace::place(const void* owner, const LabelBox& box) {
    // Few are reserved (the plan's points and one hovered object): a plain scan.
    for (const Reserved& r : reserved_)
        if (r.owner == owner) return r.placed;
    return take(box);
}

}  // namespace zephal
