# Runs locus-replay twice on one script, with --check-frames and without, and checks that the
# check drew its second pictures and left the game as it was: both runs end with status 0, the
# checked run compared some frames and found none wrong, and the two give the same report, but
# for the check's count, and the same screenshots, byte for byte.
#   REPLAY   the tool
#   ARGS     its arguments before the script and the output folder, separated by "|"
#   SCRIPT   the script
#   OUT      a folder for the two runs' screenshots (made afresh)
#   SHOTS    the screenshots the script writes, separated by "|"
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" shots "${SHOTS}")
set(problems "")
foreach(run plain checked)
  file(REMOVE_RECURSE "${OUT}/${run}")
  file(MAKE_DIRECTORY "${OUT}/${run}")
  set(extra "")
  if(run STREQUAL "checked")
    set(extra --check-frames)
  endif()
  execute_process(COMMAND "${REPLAY}" ${extra} ${args} --out "${OUT}/${run}" "${SCRIPT}"
                  RESULT_VARIABLE status_${run} OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err_${run} TIMEOUT 240)
  if(NOT "${status_${run}}" STREQUAL "0")
    string(APPEND problems "the ${run} run's exit status is ${status_${run}}\n")
  endif()
  if(err_${run} MATCHES "ERROR: AddressSanitizer|runtime error:|LeakSanitizer")
    string(APPEND problems "the ${run} run's stderr holds a sanitizer report\n")
  endif()
endforeach()
if(NOT out_plain MATCHES "\nframes-checked 0\nframes-mismatched 0\n$")
  string(APPEND problems "the plain run's report does not end with no frame checked\n")
endif()
if(NOT out_checked MATCHES "\nframes-checked ([1-9][0-9]*)\nframes-mismatched 0\n$")
  string(APPEND problems "the checked run's report does not end with frames checked and none wrong\n")
else()
  message(STATUS "frames-checked ${CMAKE_MATCH_1} frames-mismatched 0")
endif()
string(REGEX REPLACE "\nframes-checked [0-9]+\n" "\nframes-checked 0\n" as_plain "${out_checked}")
if(NOT as_plain STREQUAL out_plain)
  string(APPEND problems "the two reports differ beyond the check's count\n")
endif()
foreach(shot IN LISTS shots)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/plain/${shot}" "${OUT}/checked/${shot}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    string(APPEND problems "the screenshot ${shot} differs between the runs, or is missing\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}--- plain stdout\n${out_plain}--- checked stdout\n${out_checked}"
                      "--- plain stderr\n${err_plain}--- checked stderr\n${err_checked}")
endif()
