#pragma once
// The pictures of the grids' and the procedure tree's image list (ImageAutre), by index.
#include <QList>
#include <QPixmap>

const QList<QPixmap>& imageAutre();
