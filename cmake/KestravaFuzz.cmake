# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

# kestrava_add_fuzzer(<name> LIBRARIES <libs...>
#                     [SEEDER <source>] [SEEDER_LIBRARIES <libs...>] [SEED_FILES <files...>])
#
# Adds the libFuzzer target fuzz_<name> from fuzz_<name>.cpp into
# ${KESTRAVA_FUZZ_DIR}, and fills ${KESTRAVA_FUZZ_DIR}/seeds_<name>/ at build
# time: with copies of SEED_FILES when they are given, otherwise by a seed
# writer (make_<name>_seeds.cpp unless SEEDER names another source) run on the
# directory. A file fuzz_<name>.dict beside the source is copied to
# ${KESTRAVA_FUZZ_DIR}/<name>.dict, a dictionary for libFuzzer's -dict.
# Every fuzz target belongs to kestrava_fuzzers; scripts/test.sh runs every
# fuzz_* there on its seeds.
if(NOT TARGET kestrava_fuzzers)
  add_custom_target(kestrava_fuzzers)
endif()

function(kestrava_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SEEDER" "LIBRARIES;SEEDER_LIBRARIES;SEED_FILES" ${ARGN})
  if(NOT ARG_SEEDER)
    set(ARG_SEEDER make_${name}_seeds.cpp)
  endif()

  add_executable(fuzz_${name} fuzz_${name}.cpp)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBRARIES})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KESTRAVA_FUZZ_DIR})
  add_dependencies(kestrava_fuzzers fuzz_${name})

  set(seed_dir ${KESTRAVA_FUZZ_DIR}/seeds_${name})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/seeds_${name}.written)
  if(ARG_SEED_FILES)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${seed_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${ARG_SEED_FILES} ${seed_dir}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${ARG_SEED_FILES}
      COMMENT "Copying the seeds of fuzz_${name}")
  else()
    add_executable(make_${name}_seeds ${ARG_SEEDER})
    target_link_libraries(make_${name}_seeds PRIVATE ${ARG_SEEDER_LIBRARIES})
    target_include_directories(make_${name}_seeds PRIVATE ${PROJECT_SOURCE_DIR})
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${seed_dir}
      COMMAND make_${name}_seeds ${seed_dir}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS make_${name}_seeds
      COMMENT "Writing the seeds of fuzz_${name}")
  endif()
  add_custom_target(fuzz_${name}_seeds ALL DEPENDS ${stamp})
  add_dependencies(fuzz_${name} fuzz_${name}_seeds)

  set(dict ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${name}.dict)
  if(EXISTS ${dict})
    configure_file(${dict} ${KESTRAVA_FUZZ_DIR}/${name}.dict COPYONLY)
  endif()
endfunction()
