# cmake -DNM=nm -DLIBRARY=lib.a [-DNAME=name] -P check_symbols.cmake
#   (or -DLIBRARY="a.o|b.o", or -DOBJECTS=file with an object on each line)
# Fails, naming each, on a symbol the library needs from outside itself that is neither the run
# time's (rt::) nor the C++ or the C library's: the system reaches the PC through rt:: alone, by
# no namespace of ours, no name of the global namespace and no C-linkage name.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" LIBRARY "${LIBRARY}")
if(OBJECTS)
  file(STRINGS ${OBJECTS} LIBRARY)
endif()
execute_process(COMMAND ${NM} -C --defined-only ${LIBRARY} OUTPUT_VARIABLE defined_text RESULT_VARIABLE status
                ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} cannot read ${LIBRARY}")
endif()
execute_process(COMMAND ${NM} -C --undefined-only ${LIBRARY} OUTPUT_VARIABLE undefined_text ERROR_QUIET)
set(defined "")
string(REPLACE "\n" ";" defined_lines "${defined_text}")
foreach(line IN LISTS defined_lines)
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.*)$")
    list(APPEND defined "${CMAKE_MATCH_1}")
  endif()
endforeach()
# The C library's functions a C++ library may call for the system, and the implementation's own
# names (an underscore first: the compiler's and the sanitizers' helpers).
set(c_library
  memchr memcmp memcpy memmove memset strchr strcmp strcpy strlen strncmp strrchr strstr strtod strtol strtoul
  strtoll strtoull abort calloc free malloc realloc qsort bsearch snprintf vsnprintf sprintf vsprintf
  ceil floor fmod round lround trunc sqrt pow exp log log10 sin cos tan atan2 fabs
  ceilf floorf fmodf roundf lroundf truncf sqrtf powf expf logf sinf cosf fabsf)
set(refused "")
string(REPLACE "\n" ";" undefined_lines "${undefined_text}")
foreach(line IN LISTS undefined_lines)
  if(NOT line MATCHES "^ *[Uw] (.*)$")
    continue()
  endif()
  set(symbol "${CMAKE_MATCH_1}")
  if(symbol IN_LIST defined)
    continue()
  endif()
  string(REGEX REPLACE "^(vtable|typeinfo|typeinfo name|VTT|construction vtable) for " "" name "${symbol}")
  if(name MATCHES "^([A-Za-z_][A-Za-z0-9_]*)::")
    if(NOT CMAKE_MATCH_1 MATCHES "^(rt|std|__gnu_cxx|__cxxabiv1)$")
      string(APPEND refused "  ${symbol}\n")
    endif()
  elseif(name MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\(|@|$)")
    # The global namespace: a C-linkage name, a variable or a function ("operator new" is not one).
    string(REGEX REPLACE "[(@].*" "" plain "${name}")
    # emscripten's calls for exceptions through JavaScript are the compiler's, as names with an
    # underscore first are.
    if(NOT plain IN_LIST c_library AND NOT plain MATCHES "^(invoke_[a-z]+|[gs]etTempRet0)$")
      string(APPEND refused "  ${symbol}\n")
    endif()
  endif()
endforeach()
if(refused)
  if(NOT NAME)
    get_filename_component(NAME "${LIBRARY}" NAME)
  endif()
  message(NOTICE "Layer rule broken (docs/HACKING.md, \"Layers\"): ${NAME} needs, past the run time:\n${refused}")
  message(FATAL_ERROR "${NAME}: symbols refused")
endif()
