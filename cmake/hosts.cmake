# The hosts and the program: what each host links besides the plan's layers
# (cmake/layer_plan.cmake), and the program that picks a host.

# The host of every test: a virtual clock and scripted input, on the whole PC.
numora_layer(numora_headless)

# SDL2's headers only: the library itself is loaded when first used (src/host/sdl).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
numora_layer(numora_sdl LINKS ${CMAKE_DL_LIBS})
target_include_directories(numora_sdl SYSTEM PUBLIC ${SDL2_INCLUDE_DIRS})
target_compile_options(numora_sdl PUBLIC ${SDL2_CFLAGS_OTHER})

# The speaker's sound for the real hosts: the audio device and WAV files.
find_package(Threads REQUIRED)
numora_layer(numora_sound LINKS Threads::Threads)

# The process and the run of the hosts people use: the real machine's clock and speaker, the
# runner, signals, standard error and the standard files.
numora_layer(numora_host_run)

# The terminal host.
numora_layer(numora_terminal)

# The window host: the screen as a VGA draws it, in a desktop window.
find_package(ZLIB REQUIRED)
numora_layer(numora_window LINKS ZLIB::ZLIB Threads::Threads)

# The web page's host, built natively too so that its tests run here (the page itself: make web).
numora_layer(numora_web_host EXCLUDE "/browser_page\\.cpp$")

add_executable(numora src/main.cpp)
# The window's font is built in (tools/screenshot/CMakeLists.txt makes it).
target_link_libraries(numora PRIVATE numora_terminal numora_window numora_built_in_font numora_system numora_headless)
numora_warnings(numora)
set_target_properties(numora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# Games have their own directory (FHS); Debian's PATH for users has it.
install(TARGETS numora RUNTIME DESTINATION games)
