# kestrava_add_fuzzer(<name> LIBRARIES <libs...> [SEEDER <source>] [SEEDER_LIBRARIES <libs...>])
#
# Adds the libFuzzer target fuzz_<name> from fuzz_<name>.cpp into
# ${KESTRAVA_FUZZ_DIR}, and a seed writer (make_<name>_seeds.cpp unless SEEDER
# names another source) that fills ${KESTRAVA_FUZZ_DIR}/seeds_<name>/ at build
# time. scripts/test.sh runs every fuzz_* there on its seeds.
function(kestrava_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SEEDER" "LIBRARIES;SEEDER_LIBRARIES" ${ARGN})
  if(NOT ARG_SEEDER)
    set(ARG_SEEDER make_${name}_seeds.cpp)
  endif()

  add_executable(fuzz_${name} fuzz_${name}.cpp)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBRARIES})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KESTRAVA_FUZZ_DIR})

  add_executable(make_${name}_seeds ${ARG_SEEDER})
  target_link_libraries(make_${name}_seeds PRIVATE ${ARG_SEEDER_LIBRARIES})
  set(seed_dir ${KESTRAVA_FUZZ_DIR}/seeds_${name})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/seeds_${name}.written)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${seed_dir}
    COMMAND make_${name}_seeds ${seed_dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS make_${name}_seeds
    COMMENT "Writing the seeds of fuzz_${name}")
  add_custom_target(fuzz_${name}_seeds ALL DEPENDS ${stamp})
  add_dependencies(fuzz_${name} fuzz_${name}_seeds)
endfunction()
