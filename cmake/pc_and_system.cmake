# The stand-in PC (numora_pc) and the system (numora_system), for the native build and the web
# page's alike. NUMORA_SONG_SOURCE is the built-in song's generated source.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# The stand-in PC sees itself and the run time it implements. Hosts see only its seam: what they
# hand over and take (pc/host.h, pc/machine_port.h, pc/frame.h), the machine they ask for, the
# keyboard's layout, and the run of a program.
set(NUMORA_PC_SEAM pc/host.h pc/machine_port.h pc/frame.h pc/config.h pc/keyboard_layout.h pc/run_program.h
    rt/bios_data.h)
numora_layer(numora_pc FOLDERS pc SHOWS ${NUMORA_PC_SEAM} SEES pc rt INTERFACE_LINKS numora_rt)

# The run time's code written once above the seam (the console layer, the heap): it sees only the
# run time, and its seam's calls are the PC's here, another run time's elsewhere.
numora_layer(numora_rt FOLDERS rt INTERFACE_LINKS numora_pc)

# The whole PC, for the test host and the tests that look inside it.
numora_view(numora_pc_whole pc rt)
add_library(numora_pc_whole INTERFACE)
target_include_directories(numora_pc_whole INTERFACE ${NUMORA_VIEWS}/numora_pc_whole)
target_link_libraries(numora_pc_whole INTERFACE numora_pc)

# The system sees its own folders and the run time, nothing of the PC and no host. The run time's
# code is its own library and the PC's: linked after the system for its users, its headers never seen by it.
numora_layer(numora_system FOLDERS app ui music effects base SHOWS app ui music effects base rt
             SOURCES ${NUMORA_SONG_SOURCE} INTERFACE_LINKS numora_rt numora_pc)
numora_symbol_rule(numora_system)

# What the real hosts share, a library of each kind: the text of a terminal, the VGA's picture
# and the desktop keyboard, and the machine a person asks for.
numora_layer(numora_host_text FOLDERS host/text LINKS numora_pc)
numora_layer(numora_host_vga FOLDERS host/vga LINKS numora_host_text)
numora_layer(numora_host_machine FOLDERS host/machine LINKS numora_pc)
