# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by the test translation_catalogue: lupdate over the sources into a copy
# of the catalogue. Fails when a message of the code is not in the catalogue
# or has no Arabic there, and when the catalogue holds messages that the code
# no longer has. Arguments: LUPDATE, CATALOGUE, SOURCES (a list), SCRATCH.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(copy ${SCRATCH}/kestrava_ar.ts)
file(COPY_FILE ${CATALOGUE} ${copy})
execute_process(COMMAND ${LUPDATE} -silent -no-obsolete -locations none ${SOURCES} -ts ${copy}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()

file(STRINGS ${copy} lines)
set(source "")
set(untranslated "")
foreach(line IN LISTS lines)
  if(line MATCHES "<source>(.*)</source>")
    set(source "${CMAKE_MATCH_1}")
  elseif(line MATCHES "type=\"unfinished\"")
    string(APPEND untranslated "\n  ${source}")
  endif()
endforeach()
if(untranslated)
  message(FATAL_ERROR "messages of the code without their Arabic in ${CATALOGUE} "
                      "(run the target kestrava_update_catalogue, then translate them):${untranslated}")
endif()

file(READ ${CATALOGUE} committed)
file(READ ${copy} updated)
if(NOT committed STREQUAL updated)
  message(FATAL_ERROR "${CATALOGUE} holds messages the code no longer has, or is not as lupdate writes it: "
                      "run the target kestrava_update_catalogue")
endif()
message(STATUS "every message of the code has its Arabic in the catalogue")
