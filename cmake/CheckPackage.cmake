# cmake -DZIP=file.zip -DOUT=dir [-DGAUCHECK=program] [-DBENCH="program;args"] -P CheckPackage.cmake
#
# Opens the release package as a designer would: its listing holds exactly
# the install note, the three modules, the example panel, the bench for
# Windows and the reference
# (its page, a Markdown file a module and the pictures, none missing that
# the page shows); with GAUCHECK the file check passes on the DLLs as they
# come out of the package; with BENCH the bench (the 32-bit one, which runs
# the DLLs) loads the package's panel with the package's modules and draws
# its main window.
if(NOT EXISTS "${ZIP}")
  message(FATAL_ERROR "no package ${ZIP}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${ZIP}" OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list ${ZIP}")
endif()
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "/$|^$")
set(expected Install.txt Gauges/TARVEK_Avionics.gau Gauges/Q918_Instr.gau Gauges/Wendal_Switches.gau Panel/panel.cfg
    Tools/gaugebench.exe
    Docs/index.html Docs/TARVEK_Avionics.md Docs/Q918_Instr.md Docs/Wendal_Switches.md)
foreach(entry IN LISTS expected)
  list(FIND entries "${entry}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${ZIP} lacks ${entry}; it holds:\n${listing}")
  endif()
  list(REMOVE_ITEM entries "${entry}")
endforeach()
set(pictures ${entries})
list(FILTER pictures INCLUDE REGEX "^Docs/pictures/[A-Za-z0-9_]+/[0-9][0-9]-[0-9]\\.png$")
list(REMOVE_ITEM entries ${pictures})
if(entries)
  message(FATAL_ERROR "${ZIP} holds files it should not: ${entries}")
endif()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${ZIP}" WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot open ${ZIP}")
endif()
# Every picture the page shows is in the package.
file(READ "${OUT}/Docs/index.html" page)
string(REGEX MATCHALL "src=\"[^\"]+\"" shown "${page}")
list(LENGTH shown count)
if(count LESS 77)
  message(FATAL_ERROR "the reference shows ${count} pictures, fewer than one a gauge")
endif()
foreach(src IN LISTS shown)
  string(REGEX REPLACE "^src=\"(.*)\"$" "\\1" file "${src}")
  if(NOT EXISTS "${OUT}/Docs/${file}")
    message(FATAL_ERROR "the reference shows ${file}, which the package lacks")
  endif()
endforeach()

if(GAUCHECK)
  execute_process(COMMAND ${GAUCHECK} "${OUT}/Gauges" TARVEK_Avionics Q918_Instr Wendal_Switches
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the file check fails on the package's DLLs:\n${out}${err}")
  endif()
  message(STATUS "${out}")
endif()
if(BENCH)
  execute_process(COMMAND ${BENCH} render --gauges "${OUT}/Gauges" "${OUT}/Panel/panel.cfg" -o "${OUT}/main_panel.png"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT EXISTS "${OUT}/main_panel.png")
    message(FATAL_ERROR "the bench cannot load the package's panel with its modules:\n${out}${err}")
  endif()
  message(STATUS "the package's panel drawn: ${OUT}/main_panel.png")
endif()
message(STATUS "${ZIP}: ${count} pictures, listing as expected")
