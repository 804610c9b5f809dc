#pragma once
#include "plan/route.h"
#include "tools/scenery.h"
