#include "zel_view.h"

void TFormZelView::LoadMapFile() {}
void TFormZelView::Size(int, int) {}
void TFormZelView::CenterAt(double, double) {}
void TFormZelView::LocationBar() {}
void TFormZelView::FormResize() {}
void TFormZelView::btnZoomInClick() {}
void TFormZelView::btnZoomOutClick() {}
void TFormZelView::btnNDBClick() {}
void TFormZelView::btnMetarClick() {}
void TFormZelView::btnTxtBtnClick() {}
void TFormZelView::btmMAP_Click() {}
void TFormZelView::Centrer1Click() {}
void TFormZelView::Centrer2Click() {}
void TFormZelView::Centrer3Click() {}
void TFormZelView::Voirtoutleplandevol1Click() {}
void TFormZelView::btnPanelSupVisiClick() {}
void TFormZelView::repaintMap() {}
