# Programs that run on the build machine: the art generator that draws every
# module's bitmaps and sounds, and the checker that reads built .gau files.
# Cross builds (i386, win32) build them natively as a sub-build, one for
# both beside their build folders: the same sources and flags.
if(NOT CMAKE_CROSSCOMPILING)
  add_subdirectory(tools)
  set(GAUGEART_COMMAND $<TARGET_FILE:gaugeart>)
  set(GAUGEART_DEPENDS gaugeart)
  set(GAUCHECK_COMMAND $<TARGET_FILE:gaucheck>)
else()
  include(ExternalProject)
  set(HOST_TOOLS_DIR ${CMAKE_SOURCE_DIR}/build/host-tools CACHE PATH
      "Where the cross builds build the art generator and the module checker for this machine")
  ExternalProject_Add(host_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools
    BINARY_DIR ${HOST_TOOLS_DIR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${HOST_TOOLS_DIR}/gaugeart ${HOST_TOOLS_DIR}/gaucheck)
  set(GAUGEART_COMMAND ${HOST_TOOLS_DIR}/gaugeart)
  set(GAUGEART_DEPENDS host_tools ${HOST_TOOLS_DIR}/gaugeart)
  set(GAUCHECK_COMMAND ${HOST_TOOLS_DIR}/gaucheck)
endif()
