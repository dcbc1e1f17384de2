# gauge_fuzz_target(<name> SOURCE <file.cpp> [SEEDS <dir>])
#
# Builds a libFuzzer target with clang (the rest of the tree may use g++)
# and adds a test that fuzzes it for GAUGE_FUZZ_SECONDS.  The source is one
# translation unit that includes what it fuzzes.  The test works on a corpus
# in the build tree, seeded from SEEDS, so the source tree is never written.
find_program(GAUGE_CLANGXX NAMES clang++ clang++-14 REQUIRED)

function(gauge_fuzz_target name)
  cmake_parse_arguments(F "" "SOURCE;SEEDS" "LIBS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
  get_filename_component(source ${F_SOURCE} ABSOLUTE)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${GAUGE_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined -I${PROJECT_SOURCE_DIR} -MD -MF ${out}.d ${source} -o ${out} ${F_LIBS}
    DEPENDS ${source}
    DEPFILE ${out}.d
    COMMENT "Building fuzz target ${name} with clang"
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
