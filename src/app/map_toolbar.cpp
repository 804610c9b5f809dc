#include "zel_view.h"

void TFormZelView::buildMapToolBar() {}
void TFormZelView::applyToolBarState() {}
