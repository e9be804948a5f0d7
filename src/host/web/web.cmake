# The program in a web page (make web), built with emscripten: the PC, the system and the web
# host as WebAssembly, and the page around it, in site/. The song and the font are generated
# sources of the native build, which make web builds first, and the icons its cut ones.
set(NUMORA_NATIVE_BUILD "" CACHE PATH "The native build whose generated song and font the page takes")
if(NOT EXISTS ${NUMORA_NATIVE_BUILD}/tools/built_in_song.cpp OR
   NOT EXISTS ${NUMORA_NATIVE_BUILD}/tools/screenshot/built_in_font.cpp OR
   NOT EXISTS ${NUMORA_NATIVE_BUILD}/icons/hicolor/256x256/apps/numora.png)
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
set(NUMORA_PAGE_SCRIPT ${CMAKE_SOURCE_DIR}/src/host/web/site/numora_page.js)
target_link_options(numora_web PRIVATE
  -sENVIRONMENT=web -sASYNCIFY -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sEXIT_RUNTIME=0
  -sASYNCIFY_STACK_SIZE=65536 --pre-js ${NUMORA_PAGE_SCRIPT})
set_property(TARGET numora_web APPEND PROPERTY LINK_DEPENDS ${NUMORA_PAGE_SCRIPT})
set_target_properties(numora_web PROPERTIES OUTPUT_NAME numora SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${NUMORA_SITE})
set(NUMORA_SITE_FILES index.html numora.css numora_worker.js numora.webmanifest)
foreach(file ${NUMORA_SITE_FILES})
  configure_file(src/host/web/site/${file} ${NUMORA_SITE}/${file} COPYONLY)
endforeach()
# The app's icons are the ones the native build cuts from the title screen.
foreach(side 32 128 256)
  configure_file(${NUMORA_NATIVE_BUILD}/icons/hicolor/${side}x${side}/apps/numora.png ${NUMORA_SITE}/icon-${side}.png COPYONLY)
  list(APPEND NUMORA_SITE_FILES icon-${side}.png)
endforeach()
list(TRANSFORM NUMORA_SITE_FILES PREPEND ${NUMORA_SITE}/ OUTPUT_VARIABLE NUMORA_SITE_COPIES)
list(APPEND NUMORA_SITE_FILES numora.js numora.wasm)
# The site as one zip, to put on any web server.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/numora-web.zip
  COMMAND ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/numora-web.zip --format=zip -- ${NUMORA_SITE_FILES}
  WORKING_DIRECTORY ${NUMORA_SITE}
  DEPENDS numora_web ${NUMORA_SITE_COPIES}
  VERBATIM)
add_custom_target(numora_web_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/numora-web.zip)
