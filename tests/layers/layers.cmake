# The layer rules tried from outside: each probe in probes/ is a way past a layer, compiled as a
# file of the library it names would be, and must be refused by the rule that stands in its way;
# the "uses" probes are what the library may do, and must be taken. With every compiler found.
set(NUMORA_LAYER_PROBES ${CMAKE_CURRENT_LIST_DIR}/probes)
set(NUMORA_LAYER_COMPILERS "")
foreach(name g++ clang++)
  find_program(NUMORA_LAYER_${name} NAMES ${name})
  if(NUMORA_LAYER_${name})
    list(APPEND NUMORA_LAYER_COMPILERS ${name})
  endif()
endforeach()

# probe  library  mode  [the symbol refused]
set(NUMORA_LAYER_CASES
  "system_uses_the_run_time numora_system accepted"
  "system_includes_the_pc numora_system compile"
  "system_includes_the_pc numora_system includes"
  "system_includes_a_host numora_system compile"
  "system_includes_a_host numora_system includes"
  "system_climbs_to_the_pc numora_system includes"
  "system_climbs_to_a_host numora_system includes"
  "system_declares_the_pc numora_system symbols pc::Machine()"
  "system_declares_a_dos_name numora_system symbols dos_take_break"
  "terminal_uses_the_seam numora_terminal accepted"
  "terminal_includes_the_window numora_terminal compile"
  "terminal_includes_the_window numora_terminal includes"
  "terminal_includes_the_test_host numora_terminal compile"
  "terminal_includes_the_system numora_terminal compile"
  "terminal_includes_the_system numora_terminal includes"
  "terminal_includes_the_pc numora_terminal compile"
  "terminal_climbs_to_the_window numora_terminal includes"
  "run_time_includes_the_pc numora_rt includes"
  "pc_includes_the_system numora_pc compile"
  "pc_includes_the_system numora_pc includes"
  "pc_includes_a_host numora_pc compile")
foreach(entry IN LISTS NUMORA_LAYER_CASES)
  separate_arguments(fields UNIX_COMMAND "${entry}")
  list(GET fields 0 probe)
  list(GET fields 1 library)
  list(GET fields 2 mode)
  set(symbol "")
  if(mode STREQUAL "symbols")
    list(GET fields 3 symbol)
  endif()
  set(dirs "$<JOIN:$<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>,|>")
  set(compilers ${NUMORA_LAYER_COMPILERS})
  if(mode STREQUAL "includes")
    set(compilers any)  # the include rule is the build's, whatever compiles
  endif()
  foreach(compiler IN LISTS compilers)
    set(test layers.${probe}.${mode})
    if(NOT compiler STREQUAL "any")
      set(test ${test}.${compiler})
    endif()
    add_test(NAME ${test}
             COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DPROBE=${NUMORA_LAYER_PROBES}/${probe}.cpp -DLIBRARY=${library}
                     -DRULE=${CMAKE_BINARY_DIR}/layers/${library}.rule.cmake "-DDIRS=${dirs}"
                     -DCOMPILER=${NUMORA_LAYER_${compiler}} -DNM=${CMAKE_NM} "-DSYMBOL=${symbol}"
                     -DWORK=${CMAKE_BINARY_DIR}/layers/probes -P ${CMAKE_CURRENT_LIST_DIR}/try_layer_rule.cmake)
  endforeach()
endforeach()

# HACKING's layer table and README's layout table against the plan (cmake/layer_plan.cmake).
add_test(NAME layers.plan_in_docs
         COMMAND ${CMAKE_COMMAND} -DHACKING=${CMAKE_SOURCE_DIR}/docs/HACKING.md -DREADME=${CMAKE_SOURCE_DIR}/README.md
                 -P ${CMAKE_CURRENT_LIST_DIR}/plan_in_docs.cmake)
