# numora_path_under(PATH var allowed...): TRUE in var when PATH is one of the allowed paths (under
# src/) or lies in one of their folders.
function(numora_path_under path var)
  foreach(allowed IN LISTS ARGN)
    string(LENGTH "${allowed}/" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(path STREQUAL allowed OR start STREQUAL "${allowed}/")
      set(${var} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${var} FALSE PARENT_SCOPE)
endfunction()
