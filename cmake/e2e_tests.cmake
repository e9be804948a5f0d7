# The end-to-end tests: the built program in terminals, a window, Chromium, DOSBox, and its package.

# --pick from the built program, without a terminal.
add_test(NAME cli.pick COMMAND sh ${CMAKE_SOURCE_DIR}/tests/cli/pick.sh $<TARGET_FILE:numora>)
# The whole-run scenario for the e2e scripts, as lines they read.
add_executable(numora_scenario tests/e2e/numora_scenario.cpp)
target_link_libraries(numora_scenario PRIVATE numora_support numora_system)
numora_warnings(numora_scenario)

# The built program in a real terminal.
find_program(TMUX_PROGRAM tmux)
# numora_tmux_test(NAME SCRIPT TIMEOUT): tests/e2e/SCRIPT.sh on the program and its scenario, which
# answers 77 when it cannot run.
function(numora_tmux_test name script timeout)
  add_test(NAME ${name} COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/${script}.sh $<TARGET_FILE:numora>
                                $<TARGET_FILE:numora_scenario>)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} SKIP_RETURN_CODE 77)
endfunction()
if(TMUX_PROGRAM)
  # The terminal given back however a run ends: the end, signals, a crash, a stop, a closed
  # terminal, the options that end it at once.
  numora_tmux_test(e2e.terminal_restore terminal_restore 300)
  # Stopped, sent to the background and brought back under bash's job control.
  numora_tmux_test(e2e.job_control job_control 120)
  # UTF-8 or the terminal's line-drawing set, by the locale, the terminal's answer or by hand.
  numora_tmux_test(e2e.charset charset_choice 180)
  # Esc inside GNU screen with the mouse on; skipped without screen.
  numora_tmux_test(e2e.screen_escape screen_escape 120)
  # --wav: files that cannot be written, a pipe, a write that fails during the run.
  numora_tmux_test(e2e.wav_output wav_output 120)
  # A sound device that never opens holds no ending, in the terminal or the window.
  numora_tmux_test(e2e.wedged_sound wedged_sound 120)
  # Every screen under valgrind; skipped in the sanitizer build.
  find_program(VALGRIND_PROGRAM valgrind)
  if(VALGRIND_PROGRAM)
    add_test(NAME e2e.valgrind COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/valgrind_run.sh $<TARGET_FILE:numora>
                                       $<TARGET_FILE:numora_scenario> $<IF:$<BOOL:${NUMORA_SANITIZE}>,sanitized,plain>)
    set_tests_properties(e2e.valgrind PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
  endif()
endif()

# The terminal matrix: the program under tmux, GNU screen, libvterm, pyte and xterm.js, in each
# colour depth and in the line-drawing fallback.
file(GLOB NUMORA_PTY_DRIVER_SOURCES CONFIGURE_DEPENDS tests/e2e/pty_driver/*.cpp)
add_executable(numora_pty_driver ${NUMORA_PTY_DRIVER_SOURCES})
target_link_libraries(numora_pty_driver PRIVATE numora_support numora_system numora_terminal PkgConfig::VTERM util)
numora_warnings(numora_pty_driver)
# Debian's interpreter first: its python3-pyte is what the matrix uses.
find_program(NUMORA_PYTHON3 NAMES python3 HINTS /usr/bin)
if(NUMORA_PYTHON3)
  # The sanitized program is slower: longer quiet times and waits.
  set(NUMORA_E2E_SPEED "")
  if(NUMORA_SANITIZE)
    set(NUMORA_E2E_SPEED --slow)
  endif()
  add_test(NAME e2e.terminals
           COMMAND ${NUMORA_PYTHON3} ${CMAKE_SOURCE_DIR}/tests/e2e/terminals.py
                   --numora $<TARGET_FILE:numora> --driver $<TARGET_FILE:numora_pty_driver>
                   --scenario $<TARGET_FILE:numora_scenario>
                   --work ${CMAKE_BINARY_DIR}/e2e-terminals --results ${CMAKE_BINARY_DIR}/e2e-terminals.json
                   ${NUMORA_E2E_SPEED})
  set_tests_properties(e2e.terminals PROPERTIES TIMEOUT 900 PROCESSORS 4 FIXTURES_SETUP terminal_matrix)
  # A column each, so that ctest tells which emulators ran and skips only one that could not.
  foreach(emulator tmux screen libvterm pyte xterm.js)
    add_test(NAME e2e.terminals.${emulator}
             COMMAND ${NUMORA_PYTHON3} ${CMAKE_SOURCE_DIR}/tests/e2e/terminals.py --column ${emulator}
                     --results ${CMAKE_BINARY_DIR}/e2e-terminals.json)
    set_tests_properties(e2e.terminals.${emulator} PROPERTIES SKIP_RETURN_CODE 77 FIXTURES_REQUIRED terminal_matrix)
  endforeach()
endif()
# The terminal tests run in a UTF-8 locale whatever the caller's, so that the program draws the
# same everywhere (e2e.charset tries the other locales).
foreach(test e2e.terminal_restore e2e.job_control e2e.charset e2e.screen_escape e2e.wav_output e2e.wedged_sound
        e2e.valgrind e2e.terminals)
  if(TEST ${test})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT LC_ALL=C.UTF-8)
  endif()
endforeach()

# The window host on a virtual X display (tests/e2e/window_run.sh): its window's picture against
# the headless PC's, keys and clicks through XTEST, and a close as a window manager asks for it.
# Skipped when Xvfb or xdotool is missing. Xlib comes with SDL2's development files.
pkg_check_modules(NUMORA_E2E_X11 REQUIRED IMPORTED_TARGET x11)
add_executable(numora_window_check tests/e2e/window_check/window_check.cpp tests/e2e/window_check/xwd_image.cpp)
target_link_libraries(numora_window_check PRIVATE numora_screenshot)
numora_warnings(numora_window_check)
add_executable(numora_x11_close tests/e2e/window_check/x11_close.cpp)
target_link_libraries(numora_x11_close PRIVATE PkgConfig::NUMORA_E2E_X11)
numora_warnings(numora_x11_close)
add_test(NAME e2e.window
         COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/window_run.sh $<TARGET_FILE:numora>
                 $<TARGET_FILE:numora_window_check> $<TARGET_FILE:numora_x11_close> $<TARGET_FILE:numora_scenario>)
set_tests_properties(e2e.window PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

# node, looked for at each configure: a first configure before node was installed must not keep
# it out.
unset(NUMORA_NODE CACHE)
find_program(NUMORA_NODE node)
# numora_node_test(NAME WHAT TIMEOUT script args...): node on tests/e2e/SCRIPT, the plain build's
# only; without node, skipped with a line that says WHAT is not tried.
function(numora_node_test name what timeout script)
  if(NUMORA_SANITIZE)
    return()
  endif()
  if(NUMORA_NODE)
    add_test(NAME ${name} COMMAND ${NUMORA_NODE} ${CMAKE_SOURCE_DIR}/tests/e2e/${script} ${ARGN})
  else()
    add_test(NAME ${name} COMMAND sh -c "echo 'node is not installed: ${what} is not tried'; exit 77")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} SKIP_RETURN_CODE 77)
endfunction()

# The web page in Debian's Chromium (tests/e2e/web/page_test.mjs): the whole run by keys and by
# mouse against the headless PC's pictures, the sound, the idle CPU, the keys kept from the
# browser, the site's size and its first frame. The page is built apart (make web); the plain
# build's only, since the sanitizers do not reach it. Skipped without Chromium.
numora_node_test(e2e.web "the web page" 600 web/page_test.mjs --site ${NUMORA_WEB_SITE}
                 --scenario $<TARGET_FILE:numora_scenario> --checker $<TARGET_FILE:numora_window_check>
                 --numora $<TARGET_FILE:numora> --work ${CMAKE_BINARY_DIR}/e2e-web
                 --screenshot ${CMAKE_BINARY_DIR}/e2e-web/page.png)
if(TEST e2e.web)
  set_tests_properties(e2e.web PROPERTIES PROCESSORS 2)
endif()

# NUMORA.EXE (make dos) in DOSBox against the stand-in PC, screen for screen, with the picks,
# the fade's palette, the tune and the time slice (tests/dos/dosbox_test.py). The plain build's
# only; skipped without DOSBox or NUMORA.EXE.
set(NUMORA_DOS_EXE ${CMAKE_SOURCE_DIR}/build-dos/NUMORA.EXE CACHE FILEPATH "NUMORA.EXE for the DOSBox test (make dos)")
if(NUMORA_PYTHON3 AND NOT NUMORA_SANITIZE)
  add_test(NAME e2e.dosbox
           COMMAND ${NUMORA_PYTHON3} ${CMAKE_SOURCE_DIR}/tests/dos/dosbox_test.py --exe ${NUMORA_DOS_EXE}
                   --scenario $<TARGET_FILE:numora_scenario> --snap ${CMAKE_SOURCE_DIR}/tests/dos/snap.asm)
  set_tests_properties(e2e.dosbox PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77 PROCESSORS 2)
endif()

# NUMORA.EXE in DOSBox-X (npm emulators, run by node) on the machines and memory managers of
# tests/e2e/dosbox_x/cases.mjs: whole runs cell for cell against the stand-in, and the refusals.
# The plain build's only; skipped without node, the package (make e2e-dosbox-x) or NUMORA.EXE.
numora_node_test(e2e.dosbox_x "NUMORA.EXE in DOSBox-X" 900 dosbox_x/dosbox_x_test.mjs --exe ${NUMORA_DOS_EXE}
                 --scenario $<TARGET_FILE:numora_scenario> --snap ${CMAKE_SOURCE_DIR}/tests/dos/snap.asm)

# The Debian package built, checked, installed in a clean root and run from there
# (tests/package/package_test.sh). The plain build's only: a sanitized program is none to ship.
if(NOT NUMORA_SANITIZE)
  add_test(NAME package.deb
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:numora>
                   $<TARGET_FILE:numora_scenario> $<TARGET_FILE:numora_window_check> $<TARGET_FILE:numora_x11_close>)
  set_tests_properties(package.deb PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77)
endif()
