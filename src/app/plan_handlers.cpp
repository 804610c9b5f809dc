#include "zel_view.h"

void TFormZelView::setupPlnGrid() {}
void TFormZelView::Placerdansleplandevol1Click() {}
void TFormZelView::recompute(bool) {}
