# Code that runs inside the simulator's process: no exception leaves it (none
# is thrown or caught), no thread-safe static guards (they pull in the
# threading runtime), no run-time type information.  The Windows DLLs also
# carry no unwind tables: nothing unwinds through them there.  The Linux
# builds keep theirs, because the bench's error traps unwind through gauge
# routines back to the bench.
add_library(gauge_module_code INTERFACE)
target_compile_options(gauge_module_code INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti -fno-threadsafe-statics>)
if(WIN32)
  target_compile_options(gauge_module_code INTERFACE -fno-asynchronous-unwind-tables -fno-unwind-tables)
endif()

# gauge_module(<name> SOURCES ... [LIBRARIES ...])
#
# Builds <name>.gau into the build's gauges folder: a shared object on Linux,
# a PE32 DLL on Windows, exporting Linkage and ImportTable and nothing else.
# Its bitmaps and sounds are drawn by gaugeart from the module's resource
# list: compiled in by windres on Windows, packed into the .gauge_res section
# of the module file on Linux (read by the bench, never loaded into memory).
# Recorded sounds are committed in the module folder's sounds/ and copied
# from there; editing one draws the module's resources again.
function(gauge_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${name} SHARED ${M_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".gau" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${GAUGE_MODULE_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${GAUGE_MODULE_DIR})
  target_link_libraries(${name} PRIVATE gauge_module_code gauge_framework gauge_os ${M_LIBRARIES})

  set(art ${CMAKE_BINARY_DIR}/art/${name})
  file(GLOB recorded_sounds CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sounds/*.wav)
  add_custom_command(
    OUTPUT ${art}/${name}.rc ${art}/${name}.gres
    COMMAND ${GAUGEART_COMMAND} ${name} ${art} ${PROJECT_SOURCE_DIR}
    DEPENDS ${GAUGEART_DEPENDS} ${recorded_sounds}
    COMMENT "Drawing the bitmaps and sounds of ${name}"
    VERBATIM)
  add_custom_target(${name}_art DEPENDS ${art}/${name}.rc ${art}/${name}.gres)
  add_dependencies(${name} ${name}_art)

  if(WIN32)
    set_source_files_properties(${art}/${name}.rc PROPERTIES GENERATED ON)
    target_sources(${name} PRIVATE ${art}/${name}.rc ${PROJECT_SOURCE_DIR}/framework/exports.def)
    target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++ -s)
  else()
    set(map ${PROJECT_SOURCE_DIR}/framework/exports.map)
    target_link_options(${name} PRIVATE -Wl,--version-script=${map})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${map} ${art}/${name}.gres)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --add-section .gauge_res=${art}/${name}.gres $<TARGET_FILE:${name}>
      VERBATIM)
  endif()
  set_property(GLOBAL APPEND PROPERTY GAUGE_MODULES ${name})
endfunction()
