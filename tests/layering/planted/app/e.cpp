#include "tools/scenery.h"
#include <QWidget>
