# bg_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; its cases are registered with CTest one by one.
# BG_DATA_DIR keeps anything a test stores out of the user's data folder; the
# assets are found without help (platform::files::findAssetsFolder falls back
# to the source tree's assets/), so a test binary also runs on its own.
function(bg_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "BG_DATA_DIR=${CMAKE_BINARY_DIR}/test-data")
endfunction()

# bg_add_command_test(<name> CODE <exit code> MATCH <regex> [REFUSE <regex>] COMMAND <command...>)
# A program run as a test: passes only with that exit code and an output
# that matches MATCH and not REFUSE.
function(bg_add_command_test name)
  cmake_parse_arguments(ARG "" "CODE;MATCH;REFUSE" "COMMAND" ${ARGN})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DEXPECT_CODE=${ARG_CODE} -DMATCH=${ARG_MATCH} -DREFUSE=${ARG_REFUSE}
    -P ${CMAKE_SOURCE_DIR}/cmake/CheckCommand.cmake -- ${ARG_COMMAND})
endfunction()
