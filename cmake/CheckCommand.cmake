# cmake -DEXPECT_CODE=<n> -DMATCH=<regex> [-DREFUSE=<regex>] -P CheckCommand.cmake -- <command...>
# Runs the command, prints what it wrote, and fails unless it exited with
# EXPECT_CODE and its output (standard output and error together) matches
# MATCH and, when given, not REFUSE. A plain PASS_REGULAR_EXPRESSION ignores the exit code, so a
# sanitizer report at exit would pass.
set(command "")
set(seen_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(seen_separator)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(seen_separator TRUE)
  endif()
endforeach()
execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT "${code}" STREQUAL "${EXPECT_CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}")
endif()
if(NOT output MATCHES "${MATCH}")
  message(FATAL_ERROR "the output does not match: ${MATCH}")
endif()
if(DEFINED REFUSE AND NOT REFUSE STREQUAL "" AND output MATCHES "${REFUSE}")
  message(FATAL_ERROR "the output holds what it must not: ${REFUSE}")
endif()
