/*
 * Builds the list of 34 icons, image_00 to image_33, on the first call and returns the same list
 * afterwards.
 */
#include "image_lists.h"

#include <QString>

static void initResources() { Q_INIT_RESOURCE(zephal); }

const QList<QPixmap>& imageAutre() {
    static const QList<QPixmap> list = [] {
        initResources();
        QList<QPixmap> l;
        for (int i = 0; i <= 33; ++i) l.append(QPixmap(QString(":/icons/image_%1.png").arg(i, 2, 10, QChar('0'))));
        return l;
    }();
    return list;
}
