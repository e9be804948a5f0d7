# The stand-in PC (numora_pc) and the system (numora_system), for the native build and the web
# page's alike. NUMORA_SONG_SOURCE is the built-in song's generated source.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# The run time's code written once above the seam (the console layer, the heap): its seam's calls
# are the PC's here, another run time's elsewhere.
numora_layer(numora_rt INTERFACE_LINKS numora_pc)
numora_layer(numora_pc)

# The system: the PC linked after it and the run time for its users, its headers never seen by it.
numora_layer(numora_system SOURCES ${NUMORA_SONG_SOURCE} INTERFACE_LINKS numora_pc)
numora_symbol_rule(numora_system)

numora_layer(numora_host_text)
numora_layer(numora_host_vga)
numora_layer(numora_host_machine)
