# The layers as the build enforces them, after the plan in cmake/layer_plan.cmake. Each library
# includes from src/ itself, so that a compiler names a header by its own path; in front of src/
# it has a view of its own in build/views/: a stub for each header of src/ it may not use, which
# stops the compile with the rule's words, in any compiler. A check before each library is
# compiled refuses what a view cannot stop: an include that climbs out of its folder
# ("../pc/seam/frame.h"), resolved next to the file before any include path is searched. After the
# system library is built, a check of its symbols refuses a reach past the run time by
# declaration alone.
include_guard(GLOBAL)

set(NUMORA_VIEWS ${CMAKE_BINARY_DIR}/views)
set(NUMORA_LAYER_RULES ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(NUMORA_SOURCE_TREE ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
# Made anew at each configure (the views of an older build were links, which go first).
if(EXISTS ${NUMORA_VIEWS})
  execute_process(COMMAND find ${NUMORA_VIEWS} -type l -delete)
  file(REMOVE_RECURSE ${NUMORA_VIEWS})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/plan_reader.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/path_under.cmake)

# numora_plan_shows(LIBRARY var): what the users of LIBRARY may include of it.
function(numora_plan_shows library var)
  numora_plan_get(${library} SHOWS shows)
  if(NOT shows)
    numora_plan_get(${library} FOLDERS shows)
    numora_plan_get(${library} USES uses)
    foreach(used IN LISTS uses)
      numora_plan_shows(${used} more)
      list(APPEND shows ${more})
    endforeach()
  endif()
  list(REMOVE_DUPLICATES shows)
  set(${var} "${shows}" PARENT_SCOPE)
endfunction()

# numora_plan_allowed(LIBRARY var): what the files of LIBRARY may include of src/.
function(numora_plan_allowed library var)
  numora_plan_get(${library} FOLDERS allowed)
  numora_plan_get(${library} SEES sees)
  numora_plan_get(${library} USES uses)
  list(APPEND allowed ${sees})
  foreach(used IN LISTS uses)
    numora_plan_shows(${used} shows)
    list(APPEND allowed ${shows})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set(${var} "${allowed}" PARENT_SCOPE)
endfunction()

# numora_plan_files(LIBRARY sources_var [headers_var]): the .cpp (and .h) files of its folders.
function(numora_plan_files library sources_var)
  numora_plan_get(${library} FOLDERS folders)
  set(sources "")
  set(headers "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${NUMORA_SOURCE_TREE}/${folder}/*.cpp)
    file(GLOB_RECURSE found_headers CONFIGURE_DEPENDS ${NUMORA_SOURCE_TREE}/${folder}/*.h)
    list(APPEND sources ${found})
    list(APPEND headers ${found_headers})
  endforeach()
  list(SORT sources)  # in every build the order of one glob over them all
  set(${sources_var} "${sources}" PARENT_SCOPE)
  if(ARGC GREATER 2)
    set(${ARGV2} "${headers}" PARENT_SCOPE)
  endif()
endfunction()

# numora_layer_rules(TARGET [PLAN library] [FILES f...]): TARGET compiled as the plan's LIBRARY
# (default: TARGET): src/ and its view on its include path, and the include rule over FILES
# (default: the library's sources and headers).
function(numora_layer_rules target)
  cmake_parse_arguments(ARG "" "PLAN" "FILES" ${ARGN})
  if(NOT ARG_PLAN)
    set(ARG_PLAN ${target})
  endif()
  if(NOT ARG_FILES)
    numora_plan_files(${ARG_PLAN} sources headers)
    set(ARG_FILES ${sources} ${headers})
  endif()
  numora_plan_allowed(${ARG_PLAN} allowed)
  numora_view(${target} ${allowed})
  target_include_directories(${target} BEFORE PRIVATE ${NUMORA_VIEWS}/${target})
  target_include_directories(${target} PUBLIC ${NUMORA_SOURCE_TREE})
  numora_include_rule(${target} "${allowed}" ${ARG_FILES})
endfunction()

# numora_layer(LIBRARY [SOURCES s...] [LINKS l...] [INTERFACE_LINKS l...] [EXCLUDE regex])
# A static library of the .cpp files of the plan's LIBRARY, linked to what it USES and to LINKS
# (what is not ours); INTERFACE_LINKS are linked for its users only. EXCLUDE leaves out the
# sources whose path matches. A library with no sources yet is an interface of headers, whose
# headers the include rule still reads.
function(numora_layer target)
  cmake_parse_arguments(ARG "" "EXCLUDE" "LINKS;INTERFACE_LINKS;SOURCES" ${ARGN})
  numora_plan_files(${target} sources headers)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  list(APPEND sources ${ARG_SOURCES})
  numora_plan_get(${target} USES uses)
  if(NOT sources)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${NUMORA_SOURCE_TREE})
    target_link_libraries(${target} INTERFACE ${uses} ${ARG_LINKS} ${ARG_INTERFACE_LINKS})
    numora_plan_allowed(${target} allowed)
    numora_include_rule(${target} "${allowed}" ${headers})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC ${uses} ${ARG_LINKS} INTERFACE ${ARG_INTERFACE_LINKS})
  numora_warnings(${target})
  numora_layer_rules(${target} FILES ${sources} ${headers})
endfunction()

# numora_view(TARGET allowed...): build/views/TARGET, a stub for each header of src/ outside
# `allowed` (folders and files of src/), which names the rule it breaks.
function(numora_view target)
  set(view ${NUMORA_VIEWS}/${target})
  file(MAKE_DIRECTORY ${view})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${NUMORA_SOURCE_TREE} ${NUMORA_SOURCE_TREE}/*.h)
  foreach(header IN LISTS headers)
    numora_path_under("${header}" seen ${ARGN})
    if(NOT seen)
      file(WRITE ${view}/${header}
           "#error \"${header} is not among what ${target} may use (docs/HACKING.md, Layers)\"\n")
    endif()
  endforeach()
endfunction()

# Before `target` is compiled: every quoted include in `files` names a header of src/ under
# `allowed`, with no way out of the folder it names. What the rule needs is written to a file,
# so that the command a failed build echoes stays one short line.
function(numora_include_rule target allowed)
  set(rule ${CMAKE_BINARY_DIR}/layers/${target}.rule.cmake)
  set(stamp ${CMAKE_BINARY_DIR}/layers/${target}.includes-checked)
  file(CONFIGURE OUTPUT ${rule} CONTENT
       "set(LIBRARY ${target})\nset(SOURCE_TREE \"${NUMORA_SOURCE_TREE}\")\nset(ALLOWED \"${allowed}\")\nset(LAYER_FILES \"${ARGN}\")\n")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DRULE=${rule} -DSTAMP=${stamp} -P ${NUMORA_LAYER_RULES}/check_includes.cmake
    DEPENDS ${ARGN} ${rule} ${NUMORA_LAYER_RULES}/check_includes.cmake
    COMMENT "Checking what ${target} includes"
    VERBATIM)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    add_custom_target(${target}.includes ALL DEPENDS ${stamp})  # nothing of its own is compiled
  else()
    add_custom_target(${target}.includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}.includes)
  endif()
endfunction()

# After `target` is built: what it needs from outside itself is the run time's (rt::), the C++
# library's or the C library's, nothing else of ours.
function(numora_symbol_rule target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${target}>
            -P ${NUMORA_LAYER_RULES}/check_symbols.cmake
    COMMENT "Checking what ${target} needs from outside"
    VERBATIM)
endfunction()

# The same for the objects of an OBJECT library `target`, checked once they are compiled; `var`
# is set to the file that stands for the check, for what must wait for it.
function(numora_object_symbol_rule target var)
  set(objects ${CMAKE_BINARY_DIR}/layers/${target}.objects)
  set(stamp ${CMAKE_BINARY_DIR}/layers/${target}.symbols-checked)
  file(GENERATE OUTPUT ${objects} CONTENT "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DNAME=${target} -DOBJECTS=${objects}
            -P ${NUMORA_LAYER_RULES}/check_symbols.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS $<TARGET_OBJECTS:${target}> ${objects} ${NUMORA_LAYER_RULES}/check_symbols.cmake
    COMMENT "Checking what ${target} needs from outside"
    VERBATIM)
  set(${var} ${stamp} PARENT_SCOPE)
endfunction()
