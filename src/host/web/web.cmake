# The program in a web page (make web), built with emscripten: the PC, the system and the web
# host as WebAssembly, and the page around it, in site/. The song and the font are generated
# sources of the native build, which make web builds first, and the icons its cut ones.
set(NUMORA_NATIVE_BUILD "" CACHE PATH "The native build whose generated song and font the page takes")
if(NOT EXISTS ${NUMORA_NATIVE_BUILD}/tools/built_in_song.cpp OR
   NOT EXISTS ${NUMORA_NATIVE_BUILD}/tools/screenshot/built_in_font.cpp OR
   NOT EXISTS ${NUMORA_NATIVE_BUILD}/icons/hicolor/256x256/apps/numora.png OR
   NOT EXISTS ${NUMORA_NATIVE_BUILD}/icons/web/maskable/512x512/apps/numora.png)
  message(FATAL_ERROR "Build the program natively first (make build) and give its folder as NUMORA_NATIVE_BUILD")
endif()

# Exceptions end the program (its end and fatal errors are thrown), in the compile and the link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(NUMORA_SONG_SOURCE ${NUMORA_NATIVE_BUILD}/tools/built_in_song.cpp)
include(cmake/pc_and_system.cmake)

# The page's host, over what the real hosts share: no terminal, signals or audio device.
numora_layer(numora_web_host)
set(NUMORA_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(numora_web src/web_main.cpp ${NUMORA_NATIVE_BUILD}/tools/screenshot/built_in_font.cpp)
target_link_libraries(numora_web PRIVATE numora_web_host numora_system)
numora_warnings(numora_web)
# The page's event kinds as page.h numbers them, for the script that makes the events: one
# definition for both sides.
set(NUMORA_PAGE_HEADER ${CMAKE_SOURCE_DIR}/src/host/web/page.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NUMORA_PAGE_HEADER})
file(READ ${NUMORA_PAGE_HEADER} NUMORA_PAGE_H)
string(REGEX MATCH "enum class Kind {([^}]*)}" NUMORA_KIND_ENUM "${NUMORA_PAGE_H}")
string(REGEX MATCHALL "k[A-Za-z]+ = [0-9]+" NUMORA_KINDS "${CMAKE_MATCH_1}")
if(NOT NUMORA_KINDS)
  message(FATAL_ERROR "No numbered PageEvent::Kind in ${NUMORA_PAGE_HEADER}")
endif()
set(NUMORA_KIND_ENTRIES "")
foreach(kind ${NUMORA_KINDS})
  string(REGEX MATCH "k([A-Z])([A-Za-z]*) = ([0-9]+)" NUMORA_KIND "${kind}")
  string(TOLOWER ${CMAKE_MATCH_1} NUMORA_KIND_FIRST)
  list(APPEND NUMORA_KIND_ENTRIES "${NUMORA_KIND_FIRST}${CMAKE_MATCH_2}: ${CMAKE_MATCH_3}")
endforeach()
list(JOIN NUMORA_KIND_ENTRIES ", " NUMORA_KIND_ENTRIES)
set(NUMORA_KINDS_SCRIPT ${CMAKE_BINARY_DIR}/page_event_kinds.js)
file(CONFIGURE OUTPUT ${NUMORA_KINDS_SCRIPT} CONTENT
  "// Made by web.cmake from src/host/web/page.h.\nvar NumoraPageEventKinds = Object.freeze({ ${NUMORA_KIND_ENTRIES} });\n")
set(NUMORA_PAGE_SCRIPT ${CMAKE_SOURCE_DIR}/src/host/web/site/numora_page.js)
target_link_options(numora_web PRIVATE
  -sENVIRONMENT=web -sASYNCIFY -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sEXIT_RUNTIME=0
  -sASYNCIFY_STACK_SIZE=65536 "SHELL:--pre-js ${NUMORA_KINDS_SCRIPT}" "SHELL:--pre-js ${NUMORA_PAGE_SCRIPT}")
set_property(TARGET numora_web APPEND PROPERTY LINK_DEPENDS ${NUMORA_KINDS_SCRIPT} ${NUMORA_PAGE_SCRIPT})
set_target_properties(numora_web PROPERTIES OUTPUT_NAME numora SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${NUMORA_SITE})
set(NUMORA_SITE_FILES numora_worker.js numora.webmanifest)
foreach(file ${NUMORA_SITE_FILES})
  configure_file(src/host/web/site/${file} ${NUMORA_SITE}/${file} COPYONLY)
endforeach()
# The app's icons are the ones the native build cuts from the title screen.
foreach(side 32 128 256)
  configure_file(${NUMORA_NATIVE_BUILD}/icons/hicolor/${side}x${side}/apps/numora.png ${NUMORA_SITE}/icon-${side}.png COPYONLY)
  list(APPEND NUMORA_SITE_FILES icon-${side}.png)
endforeach()
foreach(side 192 512)
  configure_file(${NUMORA_NATIVE_BUILD}/icons/web/${side}x${side}/apps/numora.png ${NUMORA_SITE}/icon-${side}.png COPYONLY)
  list(APPEND NUMORA_SITE_FILES icon-${side}.png)
endforeach()
configure_file(${NUMORA_NATIVE_BUILD}/icons/web/maskable/512x512/apps/numora.png ${NUMORA_SITE}/icon-maskable-512.png COPYONLY)
list(APPEND NUMORA_SITE_FILES icon-maskable-512.png)
# The page, which names the program's files by their digest (stamp_site.cmake).
add_custom_command(
  OUTPUT ${NUMORA_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_SOURCE_DIR}/src/host/web/site/index.html -DSITE=${NUMORA_SITE}
          -P ${CMAKE_SOURCE_DIR}/src/host/web/stamp_site.cmake
  DEPENDS numora_web ${CMAKE_SOURCE_DIR}/src/host/web/site/index.html ${CMAKE_SOURCE_DIR}/src/host/web/stamp_site.cmake
  VERBATIM)
list(TRANSFORM NUMORA_SITE_FILES PREPEND ${NUMORA_SITE}/ OUTPUT_VARIABLE NUMORA_SITE_COPIES)
list(APPEND NUMORA_SITE_COPIES ${NUMORA_SITE}/index.html)
list(APPEND NUMORA_SITE_FILES index.html numora.js numora.wasm)
# The site as one zip, to put on any web server.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/numora-web.zip
  COMMAND ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/numora-web.zip --format=zip -- ${NUMORA_SITE_FILES}
  WORKING_DIRECTORY ${NUMORA_SITE}
  DEPENDS numora_web ${NUMORA_SITE_COPIES}
  VERBATIM)
add_custom_target(numora_web_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/numora-web.zip)
