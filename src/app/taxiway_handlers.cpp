// The taxiway readers as the window uses them: its simulator folder, its map view and pens.
#include "zel_view.h"
#include "atc_handlers.h"
#include "map_handlers.h"

#include "data/settings.h"
#include "map/pavement.h"

bool TFormZelView::TaxiwayFind(const std::string& ident, zephal::Canvas& canvas) {
    return zephal::TaxiwayFind(settings_->FlyDir, ident, atc_->taxi,
                               zephal::pavementDrawer(canvas, map_->view, settings_->colours[zephal::Pen_Back]));
}
