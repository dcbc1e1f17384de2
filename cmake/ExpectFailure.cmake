# cmake -DRUN="program;args" -DEXPECT=regex -P ExpectFailure.cmake
# Passes when the program exits non-zero and its output matches EXPECT.
execute_process(COMMAND ${RUN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "expected a failure, got exit status 0:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "output does not match \"${EXPECT}\":\n${out}${err}")
endif()
message(STATUS "failed as expected (${status}): ${err}")
