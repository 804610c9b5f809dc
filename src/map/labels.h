#pragma once
// Where the labels of one paint lie, so that none is written over another: a label whose box
// meets one already placed is left out. Labels placed before the layers (the plan's, the hovered
// object's) keep their room, and their drawer writes them when it comes to them.
#include <cstdint>
#include <vector>

namespace zephal {

// Pixels, right and bottom outside.
struct LabelBox {
    int l = 0, t = 0, r = 0, b = 0;
    bool meets(const LabelBox& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

class LabelSpace {
public:
    // A map of w x h pixels; forgets every label.
    void reset(int w, int h);
    // Takes the box when it meets none placed yet; false (nothing taken) otherwise.
    bool take(const LabelBox& box);
    // Before the layers: owner's label takes its box when it can; owner is then placed.
    void reserve(const void* owner, const LabelBox& box);
    // A drawer's label: true when owner's room was kept before the layers; else take(box) for a
    // label no one reserved, false for a reserved owner that found no room.
    bool place(const void* owner, const LabelBox& box);
    const std::vector<LabelBox>& boxes() const { return boxes_; }

private:
    static constexpr int Cell = 64;  // pixels; a box is looked up in the cells it covers
    struct Reserved {
        const void* owner;
        bool placed;
    };
    template <class F>
    bool eachCell(const LabelBox& box, F f) const;
    int cols_ = 0, rows_ = 0;
    std::vector<LabelBox> boxes_;
    std::vector<std::vector<std::uint32_t>> cells_;  // box indices by cell
    std::vector<Reserved> reserved_;
};

}  // namespace zephal
