/*
 * Turns wheel, pointer and key input into whole steps, a click-or-drag verdict and changes of the
 * view. The trackers keep their state between events, so a press has to come before the moves
 * measured against it.
 */
#include "map/gestures.h"

#include <cstdlib>

namespace zephal {

int WheelSteps::add(int angleDelta) {
    // A turn back cancels what waited the other way.
    if ((rest_ > 0 && angleDelta < 0) || (rest_ < 0 && angleDelta > 0)) rest_ = 0;
    rest_ += angleDelta;
    // Division truncates toward zero, so the rest keeps its sign: 150 gives one step and leaves
    // 30, -150 gives -1 and leaves -30.
    const int steps = rest_ / PerStep;
    rest_ -= steps * PerStep;
    return steps;
}

void PressTrack::press(int x, int y) {
    x0_ = x;
    y0_ = y;
    moved_ = false;
}

void PressTrack::move(int x, int y) {
    // Coming back to the start does not undo this; only a new press clears it.
    if (std::abs(x - x0_) > ClickSlop || std::abs(y - y0_) > ClickSlop) moved_ = true;
}

void PanDrag::press(const MapView& v, int x, int y) {
    atPress_ = v;
    lastX_ = x;
    lastY_ = y;
    active_ = true;
}

PanDrag::Step PanDrag::move(MapView& v, int x, int y, bool onMap) {
    if (!active_) return Step::None;
    if (!onMap) {
        active_ = false;
        v = atPress_;  // it was no pan
        return Step::Leave;
    }
    if (x == lastX_ && y == lastY_) return Step::None;
    v.panBy(x - lastX_, y - lastY_);
    lastX_ = x;
    lastY_ = y;
    return Step::Pan;
}

bool applyMapKey(MapView& v, MapKey key) {
    const int qx = v.CarteWidth / 4, qy = v.CarteHeight / 4;
    switch (key) {
        case MapKey::Left: v.panBy(qx, 0); return true;
        case MapKey::Right: v.panBy(-qx, 0); return true;
        case MapKey::Up: v.panBy(0, qy); return true;
        case MapKey::Down: v.panBy(0, -qy); return true;
        // About the midpoint itself, which an odd width puts between two pixels.
        case MapKey::ZoomIn: return v.zoomIn();
        case MapKey::ZoomOut: return v.zoomOut();
    }
    return false;
}

}  // namespace zephal
