#include "zel_view.h"

void TFormZelView::setupFindGrid() {}
void TFormZelView::cbIDKeyDown(int) {}
void TFormZelView::tbtnOACIClick() {}
void TFormZelView::tbtnNAMEClick() {}
void TFormZelView::hideFindGridColumns() {}
