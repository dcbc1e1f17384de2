# gauge_fuzz_target(<name> SOURCE <file.cpp> [SOURCES <file.cpp>...] [SEEDS <dir>] [LIBS <flags>...])
#
# Builds a libFuzzer target with clang (the rest of the tree may use g++)
# and adds a test that fuzzes it for GAUGE_FUZZ_SECONDS.  SOURCE holds the
# fuzz entry point; SOURCES are the files it exercises, each compiled as a
# translation unit of its own.  The test works on a corpus in the build
# tree, seeded from SEEDS, so the source tree is never written.
find_program(GAUGE_CLANGXX NAMES clang++ clang++-14 REQUIRED)

set(GAUGE_FUZZ_FLAGS -std=c++20 -g -O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -I${PROJECT_SOURCE_DIR})

function(gauge_fuzz_target name)
  cmake_parse_arguments(F "" "SOURCE;SEEDS" "SOURCES;LIBS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(objects)
  set(entry TRUE)
  foreach(src IN LISTS F_SOURCE F_SOURCES)
    get_filename_component(source ${src} ABSOLUTE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
    string(REPLACE "/" "_" stem ${rel})
    set(obj ${CMAKE_CURRENT_BINARY_DIR}/${name}.objs/${stem}.o)
    if(entry)
      set(sanitize -fsanitize=fuzzer)
      set(entry FALSE)
    else()
      set(sanitize -fsanitize=fuzzer-no-link)
    endif()
    add_custom_command(
      OUTPUT ${obj}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${name}.objs
      COMMAND ${GAUGE_CLANGXX} ${GAUGE_FUZZ_FLAGS} ${sanitize} -MD -MF ${obj}.d -c ${source} -o ${obj}
      DEPENDS ${source}
      DEPFILE ${obj}.d
      COMMENT "Compiling ${rel} for fuzz target ${name} with clang"
      VERBATIM)
    list(APPEND objects ${obj})
  endforeach()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${GAUGE_CLANGXX} -fsanitize=fuzzer,address,undefined ${objects} -o ${out} ${F_LIBS}
    DEPENDS ${objects}
    COMMENT "Linking fuzz target ${name} with clang"
    VERBATIM)
  add_custom_target(${name}_build ALL DEPENDS ${out})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${work})
  set(seeds)
  if(F_SEEDS)
    get_filename_component(seeds ${F_SEEDS} ABSOLUTE)
  endif()
  add_test(NAME ${name} COMMAND ${out} -max_total_time=${GAUGE_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                                 -print_final_stats=1 ${work} ${seeds})
endfunction()
