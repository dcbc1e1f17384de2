# The designer's kit, from the win32 build: <project>-<version>-win32.zip
# with the three modules in Gauges/, the example panel in Panel/, the gauge
# reference in Docs/, the bench for Windows in Tools/ and the install note
# at the top.
#
# The reference is drawn by the bench (gaugebench catalogue), which does not
# run in this build: the test command writes it first into the folder
# GAUGE_PACKAGE_REFERENCE names (default build/bench/reference).
set(GAUGE_PACKAGE_REFERENCE ${PROJECT_SOURCE_DIR}/build/bench/reference CACHE PATH
    "The gauge reference (gaugebench catalogue's folder) the release package carries in Docs/")

install(TARGETS TARVEK_Avionics Q918_Instr Wendal_Switches RUNTIME DESTINATION Gauges LIBRARY DESTINATION Gauges)
install(FILES ${PROJECT_SOURCE_DIR}/examples/panel.cfg DESTINATION Panel)
# The bench for Windows: a panel's warnings and a scenario's queries on the
# designer's own machine.
install(TARGETS gaugebench RUNTIME DESTINATION Tools)
configure_file(${PROJECT_SOURCE_DIR}/packaging/Install.txt.in ${CMAKE_BINARY_DIR}/Install.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/Install.txt DESTINATION .)
install(CODE "
  if(NOT EXISTS \"${GAUGE_PACKAGE_REFERENCE}/index.html\")
    message(FATAL_ERROR \"no gauge reference in ${GAUGE_PACKAGE_REFERENCE}: write it with gaugebench catalogue first\")
  endif()")
install(DIRECTORY ${GAUGE_PACKAGE_REFERENCE}/ DESTINATION Docs)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(gauge_package_name ${PROJECT_NAME}-${PROJECT_VERSION}-win32)
set(CPACK_PACKAGE_FILE_NAME ${gauge_package_name})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
set(GAUGE_PACKAGE_FILE ${CMAKE_BINARY_DIR}/package/${gauge_package_name}.zip)
