# libFuzzer targets, built with clang apart from the tree's own targets.
#
# gauge_fuzz_target(<name> SOURCE <file.cpp> [SOURCES <file.cpp>...] [SEEDS <dir>...]
#                   [DEFINES <NAME=VALUE>...] [FLAGS <flags>...] [LIBS <flags>...]
#                   [DEPENDS <target>...])
#
# Builds the target and adds a test that fuzzes it for GAUGE_FUZZ_SECONDS.
# SOURCE holds the fuzz entry point, compiled with DEFINES; SOURCES are the
# files it exercises, each compiled as a translation unit of its own, once
# for all the folder's targets that compile it with the same FLAGS.  The test works on a corpus
# in the build tree, seeded from SEEDS (folders of the source tree or the
# build tree), so the source tree is never written.
#
# gauge_fuzz_module(<module> [PLAIN])
#
# Builds a gauge module again with clang and the fuzzers' sanitizers into
# GAUGE_FUZZ_MODULE_DIR, with its resource section: the tree's modules are
# built with its own compiler and sanitizer flags, which need not be the
# fuzzers' (their runtimes cannot share a process).  They carry no coverage
# counters: libFuzzer keeps reading those
# after the bench unloads the module.  With PLAIN the module has no
# sanitizers either and goes to GAUGE_FUZZ_PLAIN_MODULE_DIR: the loader's
# fuzzer changes bytes in a module's data, where an instrumented module
# keeps the sanitizer's own tables.  The module leaves its platform
# functions to the fuzz target that loads it, as the Linux modules leave
# them to the platform library.
find_program(GAUGE_CLANGXX NAMES clang++ clang++-14 REQUIRED)

# Line tables, as the tree builds them: a finding's stack names its lines.
set(GAUGE_FUZZ_FLAGS -std=c++20 -gline-tables-only -O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -I${PROJECT_SOURCE_DIR})
set(GAUGE_FUZZ_MODULE_DIR ${CMAKE_BINARY_DIR}/fuzz-gauges)
set(GAUGE_FUZZ_PLAIN_MODULE_DIR ${CMAKE_BINARY_DIR}/fuzz-gauges-plain)

# Compiles each source into <prefix>.objs/ with the flags given; the object
# paths go to <out_var>.  With SHARED the objects are those of every fuzz
# target of the folder that compiles the same source with the same flags,
# compiled once.
function(_gauge_fuzz_objects out_var prefix)
  cmake_parse_arguments(O "PLAIN;SHARED" "" "SOURCES;FLAGS" ${ARGN})
  set(base_flags ${GAUGE_FUZZ_FLAGS})
  if(O_PLAIN)
    list(REMOVE_ITEM base_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${prefix}.objs)
  if(O_SHARED)
    string(MD5 flags_hash "${base_flags};${O_FLAGS}")
    string(SUBSTRING ${flags_hash} 0 8 flags_hash)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/shared_${flags_hash}.objs)
    set(prefix "the fuzz targets")
  endif()
  set(objects)
  foreach(src IN LISTS O_SOURCES)
    get_filename_component(source ${src} ABSOLUTE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
    string(REPLACE "/" "_" stem ${rel})
    set(obj ${dir}/${stem}.o)
    get_property(made DIRECTORY PROPERTY GAUGE_FUZZ_OBJECTS)
    if(NOT obj IN_LIST made)
      add_custom_command(
        OUTPUT ${obj}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${GAUGE_CLANGXX} ${base_flags} ${O_FLAGS} -MD -MF ${obj}.d -c ${source} -o ${obj}
        DEPENDS ${source}
        DEPFILE ${obj}.d
        COMMENT "Compiling ${rel} for ${prefix} with clang"
        VERBATIM)
      set_property(DIRECTORY APPEND PROPERTY GAUGE_FUZZ_OBJECTS ${obj})
    endif()
    list(APPEND objects ${obj})
  endforeach()
  set(${out_var} ${objects} PARENT_SCOPE)
endfunction()

function(gauge_fuzz_target name)
  cmake_parse_arguments(F "" "SOURCE" "SOURCES;SEEDS;LIBS;DEFINES;FLAGS;DEPENDS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
  list(TRANSFORM F_DEFINES PREPEND -D)
  _gauge_fuzz_objects(entry ${name} SOURCES ${F_SOURCE} FLAGS -fsanitize=fuzzer ${F_DEFINES} ${F_FLAGS})
  # The defines are the entry point's (where its inputs are); the sources
  # are shared with the folder's other fuzz targets.
  _gauge_fuzz_objects(objects ${name} SHARED SOURCES ${F_SOURCES} FLAGS -fsanitize=fuzzer-no-link ${F_FLAGS})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${GAUGE_CLANGXX} -fsanitize=fuzzer,address,undefined ${entry} ${objects} -o ${out} ${F_LIBS}
    DEPENDS ${entry} ${objects}
    COMMENT "Linking fuzz target ${name} with clang"
    VERBATIM)
  add_custom_target(${name}_build ALL DEPENDS ${out})
  if(F_DEPENDS)
    add_dependencies(${name}_build ${F_DEPENDS})
  endif()
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${work})
  set(seeds)
  foreach(dir IN LISTS F_SEEDS)
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND seeds ${dir})
  endforeach()
  add_test(NAME ${name} COMMAND ${out} -max_total_time=${GAUGE_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                                 -print_final_stats=1 ${work} ${seeds})
endfunction()

# The sources of a module target and of the static libraries it links.
function(_gauge_module_sources out_var target)
  set(sources)
  set(targets ${target})
  get_target_property(libraries ${target} LINK_LIBRARIES)
  foreach(lib IN LISTS libraries)
    if(TARGET ${lib})
      get_target_property(type ${lib} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND targets ${lib})
      endif()
    endif()
  endforeach()
  foreach(t IN LISTS targets)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(files ${t} SOURCES)
    foreach(f IN LISTS files)
      if(f MATCHES "\\.cpp$")
        get_filename_component(f ${f} ABSOLUTE BASE_DIR ${dir})
        list(APPEND sources ${f})
      endif()
    endforeach()
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

function(gauge_fuzz_module module)
  cmake_parse_arguments(M "PLAIN" "" "" ${ARGN})
  _gauge_module_sources(sources ${module})
  if(M_PLAIN)
    set(prefix fuzz_plain_${module})
    set(dir ${GAUGE_FUZZ_PLAIN_MODULE_DIR})
    set(plain PLAIN)
    set(sanitize)
  else()
    set(prefix fuzz_${module})
    set(dir ${GAUGE_FUZZ_MODULE_DIR})
    set(plain)
    set(sanitize -fsanitize=address,undefined)
  endif()
  _gauge_fuzz_objects(objects ${prefix} ${plain}
                      SOURCES ${sources}
                      FLAGS -fPIC -fvisibility=hidden -fno-exceptions -fno-rtti -fno-threadsafe-statics
                            -I${CMAKE_BINARY_DIR}/third_party)
  set(out ${dir}/${module}.gau)
  set(resources ${CMAKE_BINARY_DIR}/art/${module}/${module}.gres)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${GAUGE_CLANGXX} -shared ${sanitize} ${objects} -o ${out}
            -Wl,--version-script=${PROJECT_SOURCE_DIR}/framework/exports.map
    COMMAND ${CMAKE_OBJCOPY} --add-section .gauge_res=${resources} ${out}
    DEPENDS ${objects} ${resources} ${module}_art
    COMMENT "Building ${module} for the fuzz targets with clang"
    VERBATIM)
  add_custom_target(${prefix}_build ALL DEPENDS ${out})
endfunction()
