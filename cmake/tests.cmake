# The tests (make check, make test): the unit and behaviour tests, the layer probes and the
# end-to-end runs (cmake/e2e_tests.cmake).

# The tests and the tools they run need GoogleTest, libvterm and Xlib; the program needs none.
# AUTO: the tests when those are installed.
set(NUMORA_TESTS AUTO CACHE STRING "The tests and the end-to-end tools (make test): ON, OFF or AUTO")
if(NUMORA_TESTS STREQUAL "AUTO")
  find_package(GTest QUIET)
  pkg_check_modules(NUMORA_AUTO_VTERM QUIET vterm)
  pkg_check_modules(NUMORA_AUTO_X11 QUIET x11)
  if(GTest_FOUND AND NUMORA_AUTO_VTERM_FOUND AND NUMORA_AUTO_X11_FOUND)
    set(NUMORA_TESTS_ON ON)
  else()
    message(STATUS "GoogleTest, libvterm or Xlib missing: the program only (make test installs them)")
    set(NUMORA_TESTS_ON OFF)
  endif()
else()
  set(NUMORA_TESTS_ON ${NUMORA_TESTS})
endif()
if(NOT NUMORA_TESTS_ON)
  return()
endif()

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE NUMORA_TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
# The end-to-end tools and the layer probes are programs of their own.
list(FILTER NUMORA_TEST_SOURCES EXCLUDE REGEX "/tests/(e2e|layers)/")
add_executable(numora_tests ${NUMORA_TEST_SOURCES})
target_include_directories(numora_tests PRIVATE tests)
pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
target_link_libraries(numora_tests PRIVATE numora_support numora_system numora_headless numora_terminal
                      numora_window numora_web_host GTest::gtest GTest::gtest_main PkgConfig::VTERM)
numora_warnings(numora_tests)
gtest_discover_tests(numora_tests DISCOVERY_TIMEOUT 60)
# The font, picture and PNG tests (tests/tools/).
target_link_libraries(numora_tests PRIVATE numora_screenshot)

# Each way past the layers, tried with each compiler here: refused, and by the rule it breaks.
include(tests/layers/layers.cmake)

# Every C++ file in the house format (.clang-format), as make format leaves it.
add_test(NAME style.format COMMAND sh ${CMAKE_SOURCE_DIR}/tests/style/format_check.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(style.format PROPERTIES SKIP_RETURN_CODE 77)

# The system's code computes in whole numbers only: no floating-point instruction in its library.
add_test(NAME system.integer_only
         COMMAND sh ${CMAKE_SOURCE_DIR}/tests/system/integer_only.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:numora_system>)

# The built program end to end.
include(${CMAKE_CURRENT_LIST_DIR}/e2e_tests.cmake)
