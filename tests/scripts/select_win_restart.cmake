# A win reaches the file across a restart. Two runs of locus-replay in one working folder: the
# first presses level 3 on chapter 1's select screen, solves the level, lets its landing save
# and leaves by the back button; the second starts the game again and finds the progress.
#   REPLAY   the tool
#   SCRIPTS  the folder of the two scripts
#   FIXTURE  the progress file the first run starts from
#   WORK     the working folder (made afresh)
#   OUT      where the screenshots go
#   CHECK_FRAMES  both runs with --check-frames, each to end with no frame mismatched
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(problems "")

set(check "")
if(CHECK_FRAMES)
  set(check --check-frames)
endif()

# Runs the tool; `blocks` gets its report blocks, separated by ";".
function(run_game name blocks)
  execute_process(COMMAND "${REPLAY}" --window 640x360 --scene 2 --workdir "${WORK}" --out "${OUT}"
                          --fail-on-gl-error ${check} ${ARGN} "${SCRIPTS}/${name}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  if(NOT status EQUAL 0)
    set(problems "${problems}${name}: exit status ${status}\n--- stdout\n${out}--- stderr\n${err}\n" PARENT_SCOPE)
  endif()
  if(err MATCHES "ERROR: AddressSanitizer|runtime error:")
    set(problems "${problems}${name}: sanitizer report\n${err}\n" PARENT_SCOPE)
  endif()
  if(check AND NOT out MATCHES "\nframes-checked ([0-9]+)\nframes-mismatched 0\n$")
    set(problems "${problems}${name}: frames mismatched\n--- stdout\n${out}\n" PARENT_SCOPE)
  elseif(check)
    message(STATUS "${name}: frames-checked ${CMAKE_MATCH_1} frames-mismatched 0")
  endif()
  string(REPLACE "\n\n" ";" split "${out}")
  set(${blocks} "${split}" PARENT_SCOPE)
endfunction()

# The block of frame `frame` must hold every further argument as a whole line.
function(expect_block blocks frame)
  set(found "")
  foreach(block IN LISTS blocks)
    if(block MATCHES "^frame ${frame}\n")
      set(found "${block}\n")
    endif()
  endforeach()
  if(NOT found)
    set(problems "${problems}no report for frame ${frame}\n" PARENT_SCOPE)
    return()
  endif()
  foreach(line IN LISTS ARGN)
    string(FIND "${found}" "\n${line}\n" at)
    if(at EQUAL -1)
      set(problems "${problems}frame ${frame}: no line \"${line}\" in\n${found}\n" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

run_game(select_win_first_run.txt first --dt 0.0666667 --fixture "${FIXTURE}")
expect_block("${first}" 6 "scene 10" "level 3" "row 1: 1 1 0 -1 -1 -1 -1 -1")
expect_block("${first}" 162 "scene 2" "row 1: 1 1 2 -1 -1 -1 -1 -1" "save: 1\\r\\n3")
expect_block("${first}" 178 "scene 2" "row 1: 1 1 1 0 -1 -1 -1 -1" "save: 1\\r\\n4")
expect_block("${first}" 184 "scene 1" "save: 1\\r\\n4" "gl-errors 0")

run_game(select_win_second_run.txt second)
expect_block("${second}" 4 "scene 2" "stage 1" "row 1: 1 1 1 0 -1 -1 -1 -1" "save: 1\\r\\n4" "gl-errors 0")

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
