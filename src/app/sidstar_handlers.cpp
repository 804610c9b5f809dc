#include "zel_view.h"

// Procedure files come with the SID/STAR editor; until then there is nothing to read.
void TFormZelView::Lire_SidStar() {}
