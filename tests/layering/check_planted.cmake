# The layer check run on a small tree with one of each wrong include beside allowed ones: it must
# fail and name exactly the wrong ones, so that a check that matches nothing cannot pass unseen.
#   cmake -DCHECKER=<check_layers.cmake> -DFIXTURE=<planted folder> -P check_planted.cmake
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${FIXTURE} -P "${CHECKER}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with wrong includes:\n${err}")
endif()
string(REGEX MATCHALL "[a-z]+/[a-z]+\\.(h|cpp): [^\n]*" found "${err}")
set(expected
    "data/a.h: data/ includes plan/route.h"
    "data/a.h: the core includes Qt header QString"
    "plan/b.cpp: plan/ includes ../map/view.h"
    "map/c.h: map/ includes tools/scenery.h"
    "tools/d.cpp: tools/ includes app/zel_view.h"
    "tools/d.cpp: the core includes Qt header qtconcurrentrun.h")
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n" found_lines "${found}")
  string(REPLACE ";" "\n" expected_lines "${expected}")
  message(FATAL_ERROR "the layer check reported\n${found_lines}\ninstead of\n${expected_lines}")
endif()
