#include "data/other.h"
#include "plan/route.h"
#include "../map/view.h"
