# Runs locus-replay once and checks its exit status, its output and the files it leaves.
#   REPLAY         the tool
#   ARGS           its arguments, separated by "|"
#   EXPECT_STATUS  the exit status
#   EXPECT_STDOUT, EXPECT_STDERR   regular expressions the output must match (optional)
#   REJECT_STDERR  a regular expression stderr must not match (optional); a sanitizer's report
#                  always fails the run
#   EXPECT_FILE    files that must exist afterwards, separated by "|" (optional; removed first)
#   UNSET_DISPLAY  run with no X display
#   SET_ENV        NAME=VALUE to set in the tool's environment (optional)
#   MAKE_FIFO      a named pipe to make afresh before the run (optional)
#   CHECK_FRAMES   run with --check-frames (tests/CMakeLists.txt switches it for every run), but
#                  for a run in the real window, where the check has no spare target
#   FILE_SIZE_LIMIT  run under this file size limit, in the shell's blocks (optional): as on a
#                  disk that fills, a write beyond it fails, and no root is needed to set one
#   STDOUT_TO      a file to send stdout to in place of the check (optional), e.g. /dev/full
string(REPLACE "|" ";" args "${ARGS}")
list(FIND args --real-window real_window)
if(CHECK_FRAMES AND real_window EQUAL -1)
  list(INSERT args 0 --check-frames)
endif()
if(MAKE_FIFO)
  file(REMOVE "${MAKE_FIFO}")
  execute_process(COMMAND mkfifo "${MAKE_FIFO}" RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make the named pipe ${MAKE_FIFO}")
  endif()
endif()
string(REPLACE "|" ";" expected_files "${EXPECT_FILE}")
foreach(expected IN LISTS expected_files)
  file(REMOVE "${expected}")
endforeach()
set(environment "")
if(UNSET_DISPLAY)
  list(APPEND environment --unset=DISPLAY)
endif()
if(SET_ENV)
  list(APPEND environment "${SET_ENV}")
endif()
set(tool "${REPLAY}")
if(DEFINED FILE_SIZE_LIMIT)
  # Ignored, the signal a write beyond the limit raises lets the write fail instead; set after
  # cmake -E env, which starts its command with every signal back at its default. No ";" in the
  # script: it would split the list.
  set(tool sh -c "trap '' XFSZ && ulimit -f ${FILE_SIZE_LIMIT} && exec \"$@\"" sh "${REPLAY}")
endif()
set(command "${CMAKE_COMMAND}" -E env ${environment} ${tool} ${args})
set(stdout_to OUTPUT_VARIABLE out)
if(STDOUT_TO)
  set(stdout_to OUTPUT_FILE "${STDOUT_TO}")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status ${stdout_to} ERROR_VARIABLE err TIMEOUT 240)
set(problems "")
if(NOT "${status}" STREQUAL "${EXPECT_STATUS}")
  string(APPEND problems "exit status ${status}, expected ${EXPECT_STATUS}\n")
endif()
if(DEFINED EXPECT_STDOUT AND NOT out MATCHES "${EXPECT_STDOUT}")
  string(APPEND problems "stdout does not match: ${EXPECT_STDOUT}\n")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  string(APPEND problems "stderr does not match: ${EXPECT_STDERR}\n")
endif()
if(DEFINED REJECT_STDERR AND err MATCHES "${REJECT_STDERR}")
  string(APPEND problems "stderr matches what it must not: ${REJECT_STDERR}\n")
endif()
if(err MATCHES "ERROR: AddressSanitizer|runtime error:|LeakSanitizer")
  string(APPEND problems "stderr holds a sanitizer report\n")
endif()
foreach(expected IN LISTS expected_files)
  if(NOT EXISTS "${expected}")
    string(APPEND problems "missing file ${expected}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}--- stdout\n${out}--- stderr\n${err}")
endif()
