#include "map/view.h"
#include <app/zel_view.h>
#  include <qtconcurrentrun.h>
#include <curl/curl.h>
