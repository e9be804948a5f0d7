# cmake -DMODE=compile|includes|symbols|accepted -DPROBE=file.cpp -DLIBRARY=name -DDIRS="d1|d2"
#       -DRULE=build/layers/LIBRARY.rule.cmake [-DCOMPILER=c++] [-DNM=nm -DSYMBOL=name] [-DWORK=dir]
#       -P try_layer_rule.cmake
# Tries one probe as if it were a file of LIBRARY, and passes when the rule refuses it (or, for
# MODE=accepted, when both the compiler and the include rule take it), printing the refusal. The
# symbol rule must name SYMBOL.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" dirs "${DIRS}")
set(include_flags "")
foreach(dir IN LISTS dirs)
  list(APPEND include_flags "-I${dir}")
endforeach()
get_filename_component(probe_name ${PROBE} NAME_WE)
set(rules ${CMAKE_CURRENT_LIST_DIR}/../../cmake)

function(run_include_rule result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DRULE=${RULE} -DFILES=${PROBE} -P ${rules}/check_includes.cmake
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

# The probe through the compiler with the library's include folders; ARGN: the compiler's flags.
function(compile_probe result_var output_var)
  execute_process(COMMAND ${COMPILER} -std=c++20 ${ARGN} ${include_flags} ${PROBE}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

# Passes when `rule` failed (`result`) for the reason `reason` matches in `output`, printing it.
function(expect_refused rule result output reason)
  if(result EQUAL 0)
    message(FATAL_ERROR "${rule} took ${probe_name} for ${LIBRARY}")
  endif()
  if(NOT output MATCHES "${reason}")
    message(FATAL_ERROR "${rule} refused ${probe_name} for another reason:\n${output}")
  endif()
  string(REGEX MATCH "[^\n]*(${reason})[^\n]*" line "${output}")
  message("${LIBRARY} refused by ${rule}: ${line}")
endfunction()

if(MODE STREQUAL "compile")
  file(STRINGS ${PROBE} include_line REGEX "^#include")
  string(REGEX REPLACE ".*\"(.*)\".*" "\\1" header "${include_line}")
  compile_probe(result output -fsyntax-only)
  expect_refused(${COMPILER} "${result}" "${output}" "${header} is not among what ${LIBRARY} may use")
elseif(MODE STREQUAL "includes")
  run_include_rule(result output)
  expect_refused("the include rule" "${result}" "${output}"
                 "climbs out of its folder|is not among what ${LIBRARY} may use")
elseif(MODE STREQUAL "symbols")
  file(MAKE_DIRECTORY ${WORK})
  get_filename_component(compiler_name ${COMPILER} NAME)
  set(object ${WORK}/${probe_name}.${compiler_name}.o)
  compile_probe(result output -c -o ${object})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${COMPILER} could not compile ${probe_name}:\n${output}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DNM=${NM} -DLIBRARY=${object} -P ${rules}/check_symbols.cmake
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE ${object})
  string(REGEX REPLACE "([][()*+.?^$|\\])" "\\\\\\1" symbol_pattern "${SYMBOL}")
  expect_refused("the symbol rule (${COMPILER})" "${result}" "${out}${err}" "  ${symbol_pattern}\n")
elseif(MODE STREQUAL "accepted")
  # -MM: the headers as the compiler found them, which is where it reports their errors.
  compile_probe(result output -MM)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${COMPILER} refused ${probe_name}, which ${LIBRARY} may use:\n${output}")
  endif()
  get_filename_component(source_tree ${CMAKE_CURRENT_LIST_DIR}/../../src ABSOLUTE)
  string(REGEX MATCHALL "[^ \\\n]+\\.h" headers "${output}")
  foreach(header IN LISTS headers)
    if(NOT header MATCHES "^${source_tree}/")
      message(FATAL_ERROR "${COMPILER} found ${header} for ${probe_name}, not at its path in src/")
    endif()
  endforeach()
  run_include_rule(result output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The include rule refused ${probe_name}, which ${LIBRARY} may use:\n${output}")
  endif()
else()
  message(FATAL_ERROR "No MODE ${MODE}")
endif()
