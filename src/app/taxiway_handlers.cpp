// The taxiway readers as the window uses them: its simulator folder, its map view and pens.
#include "zel_view.h"

#include "map/pavement.h"

bool TFormZelView::TaxiwayFind(const std::string& ident, zephal::Canvas& canvas) {
    return zephal::TaxiwayFind(gFlyDir, ident, taxi, zephal::pavementDrawer(canvas, view, pens[zephal::Pen_Back]));
}
