#include "zel_view.h"

void TFormZelView::buildAircraftPage(QWidget*) {}
void TFormZelView::ListAircraft() {}
void TFormZelView::cbAircraftSelect() {}
