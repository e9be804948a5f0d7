# The stand-in PC (numora_pc) and the system (numora_system), for the native build and the web
# page's alike. NUMORA_SONG_SOURCE is the built-in song's generated source.

# The stand-in PC.
file(GLOB_RECURSE NUMORA_PC_SOURCES CONFIGURE_DEPENDS src/pc/*.cpp)
add_library(numora_pc STATIC ${NUMORA_PC_SOURCES})
target_include_directories(numora_pc PUBLIC src)
numora_warnings(numora_pc)

# The system itself sees its own folders and the run time, nothing else of the PC and no host:
# its include path is a view of src/ that holds only those, so an include of pc/pc.h or host/...
# from it does not compile.
set(NUMORA_SYSTEM_VIEW ${CMAKE_BINARY_DIR}/system-view)
file(MAKE_DIRECTORY ${NUMORA_SYSTEM_VIEW})
file(REMOVE ${NUMORA_SYSTEM_VIEW}/pc)
foreach(layer app ui music effects base rt)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${NUMORA_SYSTEM_VIEW}/${layer} SYMBOLIC)
endforeach()
file(GLOB_RECURSE NUMORA_SYSTEM_SOURCES CONFIGURE_DEPENDS
  src/base/*.cpp src/ui/*.cpp src/app/*.cpp src/music/*.cpp src/effects/*.cpp)
add_library(numora_system STATIC ${NUMORA_SYSTEM_SOURCES} ${NUMORA_SONG_SOURCE})
target_include_directories(numora_system PUBLIC ${NUMORA_SYSTEM_VIEW})
# The run time's code is the PC's: linked after the system, its headers never seen by it.
target_link_libraries(numora_system INTERFACE numora_pc)
numora_warnings(numora_system)
