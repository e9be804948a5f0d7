# cmake -DRULE=build/layers/LIBRARY.rule.cmake [-DFILES="f1|f2"] [-DSTAMP=file] -P check_includes.cmake
# Fails, naming each at its line, on a quoted include that climbs out of a folder or that names
# no header of src/ the library may use. RULE sets LIBRARY, SOURCE_TREE, ALLOWED (folders and
# files of src/) and LAYER_FILES, the files checked unless FILES names others.
cmake_minimum_required(VERSION 3.20)
include(${RULE})
include(${CMAKE_CURRENT_LIST_DIR}/path_under.cmake)
if(DEFINED FILES)
  string(REPLACE "|" ";" LAYER_FILES "${FILES}")
endif()
get_filename_component(root ${SOURCE_TREE}/.. ABSOLUTE)
if(NOT LAYER_FILES)
  set(LAYER_FILES /dev/null)  # grep reads no file from its standard input
endif()

# Every include line of every file at once: "path:line:text".
execute_process(COMMAND grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"" ${LAYER_FILES}
                OUTPUT_VARIABLE found RESULT_VARIABLE status)
if(status GREATER 1)
  message(FATAL_ERROR "grep could not read what ${LIBRARY} includes")
endif()
string(REPLACE ";" "" found "${found}")
string(REPLACE "\n" ";" found "${found}")

set(refused "")
foreach(line IN LISTS found)
  if(NOT line MATCHES "^(.*):([0-9]+):[^\"]*\"([^\"]*)\"")
    continue()
  endif()
  set(included "${CMAKE_MATCH_3}")
  file(RELATIVE_PATH where ${root} "${CMAKE_MATCH_1}")
  set(where "${where}:${CMAKE_MATCH_2}")
  if(included MATCHES "(^|/)\\.\\.?(/|$)" OR IS_ABSOLUTE "${included}")
    string(APPEND refused "  ${where}: \"${included}\" climbs out of its folder: name it from its layer, as \"layer/file.h\"\n")
    continue()
  endif()
  set(seen FALSE)
  if(EXISTS "${SOURCE_TREE}/${included}")
    numora_path_under("${included}" seen ${ALLOWED})
  endif()
  if(NOT seen)
    string(APPEND refused "  ${where}: \"${included}\" is not among what ${LIBRARY} may use\n")
  endif()
endforeach()
if(refused)
  # The refusal on lines of its own; CMake's own report of the failure below it is one line.
  message(NOTICE "Layer rule broken (docs/HACKING.md, \"Layers\"):\n${refused}")
  message(FATAL_ERROR "${LIBRARY}: includes refused")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
