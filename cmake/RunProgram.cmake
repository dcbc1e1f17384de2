# cmake -DRUN="program;args" -DSTATUS=N -DEXPECT=regex -P RunProgram.cmake
#
# Runs a program the way a user would and passes when it exits with STATUS,
# prints no sanitizer report, and its output matches EXPECT.  The tests set
# the sanitizers' own exit codes apart from the program's (86 and 87), so a
# report can never pass for the program's error exit.
execute_process(COMMAND ${RUN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "expected exit status ${STATUS}, got ${status}:\n${all}")
endif()
if(all MATCHES "runtime error:|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer")
  message(FATAL_ERROR "a sanitizer reported:\n${all}")
endif()
if(NOT all MATCHES "${EXPECT}")
  message(FATAL_ERROR "output does not match \"${EXPECT}\":\n${all}")
endif()
message(STATUS "exit status ${status} as expected")
