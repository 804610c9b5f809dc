#pragma once
#include "data/other.h"
#include "plan/route.h"
#include <QString>
#include <queue>
// #include "app/zel_view.h" is only a comment
