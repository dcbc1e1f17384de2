# cmake -DRUN="program;args" -DSTATUS=N -DEXPECT=regex [-DREFUSE=regex]
#       [-DFILE=path -DFILE_EXPECT=regex] -P RunProgram.cmake
#
# Runs a program the way a user would and passes when it exits with STATUS,
# prints no sanitizer report, and its output matches EXPECT (and not
# REFUSE); FILE, a file it writes, must then match FILE_EXPECT.  The tests set
# the sanitizers' own exit codes apart from the program's (86 and 87), so a
# report can never pass for the program's error exit.
if(DEFINED FILE AND NOT FILE STREQUAL "")
  file(REMOVE "${FILE}")  # what the run writes, not what an earlier one left
endif()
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
if(DEFINED REFUSE AND NOT REFUSE STREQUAL "" AND all MATCHES "${REFUSE}")
  message(FATAL_ERROR "output matches \"${REFUSE}\", which it must not:\n${all}")
endif()
if(DEFINED FILE AND NOT FILE STREQUAL "")
  if(NOT EXISTS "${FILE}")
    message(FATAL_ERROR "${FILE} was not written:\n${all}")
  endif()
  file(READ "${FILE}" written)
  if(NOT written MATCHES "${FILE_EXPECT}")
    message(FATAL_ERROR "${FILE} does not match \"${FILE_EXPECT}\":\n${written}")
  endif()
endif()
message(STATUS "exit status ${status} as expected")
