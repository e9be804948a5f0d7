# The plan of the layers (cmake/layer_plan.cmake) read into global properties, for the builds
# (cmake/layers.cmake) and for the check of the docs against it (tests/layers/plan_in_docs.cmake).
include_guard(GLOBAL)

# numora_plan(LIBRARY ...): one row of the plan (cmake/layer_plan.cmake says what it holds).
function(numora_plan library)
  cmake_parse_arguments(ARG "" "" "FOLDERS;USES;SEES;SHOWS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY NUMORA_PLAN ${library})
  foreach(key FOLDERS USES SEES SHOWS)
    set_property(GLOBAL PROPERTY NUMORA_PLAN_${library}_${key} "${ARG_${key}}")
  endforeach()
endfunction()

# numora_plan_get(LIBRARY KEY var): a column of the plan's row for LIBRARY.
function(numora_plan_get library key var)
  get_property(plan GLOBAL PROPERTY NUMORA_PLAN)
  if(NOT library IN_LIST plan)
    message(FATAL_ERROR "${library} is not in the plan of the layers (cmake/layer_plan.cmake)")
  endif()
  get_property(value GLOBAL PROPERTY NUMORA_PLAN_${library}_${key})
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/layer_plan.cmake)
