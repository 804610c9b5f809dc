#pragma once
// What the pilot's hand does to the map, apart from the widget that receives it: wheel steps
// (touchpads send small parts of one), the left drag that pans or leaves the map as a drop, the
// right press that measures or, without moving, opens the menu, and the keys.
#include "map/view.h"

namespace zephal {

// A wheel's angle deltas (1/8 degree; a notch of a mouse wheel is 120) added up into whole steps.
class WheelSteps {
public:
    static constexpr int PerStep = 120;
    // The whole steps the delta completes, positive away from the user (zoom in); the rest waits.
    int add(int angleDelta);
    void reset() { rest_ = 0; }

private:
    int rest_ = 0;
};

// A press that moved no further than this many pixels either way is a click.
inline constexpr int ClickSlop = 4;

class PressTrack {
public:
    void press(int x, int y);
    void move(int x, int y);
    bool moved() const { return moved_; }  // beyond the slop at any time since the press
    int x() const { return x0_; }
    int y() const { return y0_; }

private:
    int x0_ = 0, y0_ = 0;
    bool moved_ = false;
};

// A left drag that starts on the map. On the map it pans (the position under the pointer stays
// under it); once it leaves the map it is a drop of what was hovered at the press, and the map
// goes back to the view it had then.
class PanDrag {
public:
    enum class Step { None, Pan, Leave };
    void press(const MapView& v, int x, int y);
    // A move with the button held; onMap: the pointer is over the map.
    Step move(MapView& v, int x, int y, bool onMap);
    void release() { active_ = false; }
    bool active() const { return active_; }

private:
    MapView atPress_;
    int lastX_ = 0, lastY_ = 0;
    bool active_ = false;
};

enum class MapKey { Left, Right, Up, Down, ZoomIn, ZoomOut };
// Arrows pan by a quarter of the view (Left shows what lies west), the zoom keys work about the
// centre. False when nothing changed (a zoom at its bound).
bool applyMapKey(MapView& v, MapKey key);

}  // namespace zephal
