# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes kestrava-encode's manual page (IN to OUT) with the largest data size
# a sound object holds as the encoder itself states it in its help, so that
# the figure has one home: the constant the encoder checks against.
# Run with cmake -P; ENCODER, IN, OUT, PROJECT_VERSION and
# KESTRAVA_RELEASE_DATE are given with -D.
execute_process(COMMAND ${ENCODER} --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "at most[ \n]+([0-9]+)" found "${help}")
if(NOT found)
  message(FATAL_ERROR "${ENCODER} --help states no largest data size")
endif()
# Grouped by thousands, as the page writes numbers.
set(digits ${CMAKE_MATCH_1})
set(grouped "")
while(digits MATCHES "^([0-9]+)([0-9][0-9][0-9])$")
  set(grouped ",${CMAKE_MATCH_2}${grouped}")
  set(digits ${CMAKE_MATCH_1})
endwhile()
set(KESTRAVA_MAX_DATA_SIZE "${digits}${grouped}")
configure_file(${IN} ${OUT} @ONLY)
# Newer than what it was made from even when its text is unchanged.
file(TOUCH ${OUT})
