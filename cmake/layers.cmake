# The layers as the build enforces them. Each library is compiled against views of its own: folders
# of build/views/ that hold links to just the parts of src/ it may use, so an include of anything
# else is not found, by any compiler. A check before each library is compiled refuses what a view
# cannot stop: an include that climbs out of its folder ("../pc/frame.h"), resolved next to the
# file before any include path is searched. After the system library is built, a check of its
# symbols refuses a reach past the run time by declaration alone.

set(NUMORA_VIEWS ${CMAKE_BINARY_DIR}/views)
set(NUMORA_LAYER_RULES ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(NUMORA_SOURCE_TREE ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)

# numora_view(NAME path...): build/views/NAME with a link to each src/path, a folder or a file;
# links from an earlier configure that are no longer listed are taken away.
function(numora_view name)
  set(view ${NUMORA_VIEWS}/${name})
  if(EXISTS ${view})
    execute_process(COMMAND find ${view} -type l -delete)
  endif()
  file(MAKE_DIRECTORY ${view})
  foreach(path IN LISTS ARGN)
    get_filename_component(parent ${view}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${NUMORA_SOURCE_TREE}/${path} ${view}/${path} SYMBOLIC)
  endforeach()
endfunction()

# numora_layer(TARGET FOLDERS f... [SHOWS p...] [SEES p...] [LINKS l...] [INTERFACE_LINKS l...]
#              [SOURCES s...] [EXCLUDE regex])
# A static library of the .cpp files under src/f. Its users see SHOWS (default: its FOLDERS);
# it sees those, SEES, and what its LINKS show. INTERFACE_LINKS are linked for its users only.
# EXCLUDE leaves out the sources whose path matches.
function(numora_layer target)
  cmake_parse_arguments(ARG "" "EXCLUDE" "FOLDERS;SHOWS;SEES;LINKS;INTERFACE_LINKS;SOURCES" ${ARGN})
  if(NOT ARG_SHOWS)
    set(ARG_SHOWS ${ARG_FOLDERS})
  endif()
  set(sources ${ARG_SOURCES})
  set(checked "")
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${NUMORA_SOURCE_TREE}/${folder}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${NUMORA_SOURCE_TREE}/${folder}/*.h)
    if(ARG_EXCLUDE)
      list(FILTER found EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    list(APPEND sources ${found})
    list(APPEND checked ${found} ${headers})
  endforeach()
  add_library(${target} STATIC ${sources})
  numora_view(${target} ${ARG_SHOWS})
  target_include_directories(${target} PUBLIC ${NUMORA_VIEWS}/${target})
  if(ARG_SEES)
    numora_view(${target}.private ${ARG_SEES})
    target_include_directories(${target} PRIVATE ${NUMORA_VIEWS}/${target}.private)
  endif()
  target_link_libraries(${target} PUBLIC ${ARG_LINKS} INTERFACE ${ARG_INTERFACE_LINKS})
  numora_warnings(${target})
  numora_include_rule(${target} ${checked})
endfunction()

# Before `target` is compiled: every quoted include in `files` names a file under one of the
# target's include folders, with no way out of the folder it names.
function(numora_include_rule target)
  set(stamp ${CMAKE_BINARY_DIR}/layers/${target}.includes-checked)
  string(REPLACE ";" "|" files "${ARGN}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIBRARY=${target}
            "-DINCLUDE_DIRS=$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,|>"
            "-DFILES=${files}" -DSTAMP=${stamp} -P ${NUMORA_LAYER_RULES}/check_includes.cmake
    DEPENDS ${ARGN} ${NUMORA_LAYER_RULES}/check_includes.cmake
    COMMENT "Checking what ${target} includes"
    VERBATIM)
  add_custom_target(${target}.includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}.includes)
endfunction()

# After `target` is built: what it needs from outside itself is the run time's (rt::), the C++
# library's or the C library's, nothing of another namespace of ours.
function(numora_symbol_rule target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${target}>
            -P ${NUMORA_LAYER_RULES}/check_symbols.cmake
    COMMENT "Checking what ${target} needs from outside"
    VERBATIM)
endfunction()
