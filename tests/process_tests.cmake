# Process-level tests: the replay tool's runs, exit statuses and reports.
# Included from tests/CMakeLists.txt after the test executables exist.

# The replay tool's script reader and report are tested in the pure suite too.
if(TARGET locus-tests-pure)
  target_sources(locus-tests-pure PRIVATE ${CMAKE_SOURCE_DIR}/tools/replay/ReplayScript.cpp
                                          ${CMAKE_SOURCE_DIR}/tools/replay/Report.cpp)
endif()

# The core's play tests run replay scripts through the harness with the same reader.
if(TARGET locus-tests-play)
  target_sources(locus-tests-play PRIVATE ${CMAKE_SOURCE_DIR}/tools/replay/ReplayScript.cpp
                                          ${CMAKE_SOURCE_DIR}/tools/replay/Report.cpp
                                          ${CMAKE_SOURCE_DIR}/tools/replay/Replay.cpp)
endif()

# The player's game folder that ./run prepares, against a temporary XDG_DATA_HOME and fake
# build folders.
add_test(NAME process.game_folder
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_game_folder.sh ${CMAKE_SOURCE_DIR}/tools/game-folder
                 ${CMAKE_SOURCE_DIR}/run)
set_tests_properties(process.game_folder PROPERTIES LABELS process TIMEOUT 60)

if(NOT TARGET locus-replay)
  return()
endif()

set(LOCUS_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/scripts)
set(LOCUS_REPLAY_OUT ${CMAKE_BINARY_DIR}/replay-out)
file(MAKE_DIRECTORY ${LOCUS_REPLAY_OUT})

# name, expected status, then KEY=VALUE settings for run_replay.cmake
function(locus_replay_test name status)
  set(defines "")
  foreach(setting IN LISTS ARGN)
    list(APPEND defines "-D${setting}")
  endforeach()
  add_test(NAME process.replay.${name}
           COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:locus-replay> -DEXPECT_STATUS=${status} ${defines}
                   -DCHECK_FRAMES=${LOCUS_CHECK_FRAMES}
                   -P ${LOCUS_SCRIPTS}/run_replay.cmake)
  set_tests_properties(process.replay.${name} PROPERTIES LABELS process TIMEOUT 300)
endfunction()

# The final report ends with the frame check's counts: none found wrong.
set(report_checks "frames-checked [0-9]+\nframes-mismatched 0\n")
set(report_tail "gl-errors [0-9]+\ndialogs 0\nstage 0\nrow 1: 0 -1 -1 -1 -1 -1 -1 -1\nrow 2: 0[ -1]+\nrow 3: 0[ -1]+\nrow 4: 0[ -1]+\nrow 5: 0[ -1]+\nrow 6: 0[ -1]+\nsave: none\n")

locus_replay_test(screenshot_and_report 0
  "ARGS=--out|${LOCUS_REPLAY_OUT}|${LOCUS_SCRIPTS}/app_title_screenshot.txt"
  "EXPECT_STDOUT=^frame 30\nscene 0\nlevel -1\ninput left 0 right 0 alt 0 ctrl 0 space 0 escape 0 enter 0\nmouse 671 313\nexit none\n${report_tail}\nframe 60\nscene 0\n.*\nexit none\n${report_tail}${report_checks}$"
  "EXPECT_FILE=${LOCUS_REPLAY_OUT}/replay-title.png")

# The frame check draws a limited frame a second time and leaves the game as the first draw did:
# the same report and the same pictures with it as without it.
add_test(NAME process.replay.checked_frames_change_nothing
         COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:locus-replay> "-DARGS=--window|480x270"
                 -DSCRIPT=${LOCUS_SCRIPTS}/app_checked_frames.txt -DOUT=${LOCUS_REPLAY_OUT}/checked-frames
                 "-DSHOTS=checked-doors.png|checked-glow.png|checked-title.png"
                 -P ${LOCUS_SCRIPTS}/run_checked_twice.cmake)
set_tests_properties(process.replay.checked_frames_change_nothing PROPERTIES LABELS process TIMEOUT 300)

locus_replay_test(script_error_names_the_line 2
  "ARGS=${LOCUS_SCRIPTS}/app_bad_line.txt"
  "EXPECT_STDERR=^replay: [^\n]*app_bad_line.txt:4: unknown event wiggle\n$")

locus_replay_test(unknown_scene_is_a_usage_error 2
  "ARGS=--scene|7|${LOCUS_SCRIPTS}/app_direct_level.txt" "EXPECT_STDERR=usage")

locus_replay_test(level_out_of_range_is_a_usage_error 2
  "ARGS=--scene|40|--level|7|${LOCUS_SCRIPTS}/app_direct_level.txt" "EXPECT_STDERR=usage")

locus_replay_test(no_display_fails_at_start 1
  "ARGS=${LOCUS_SCRIPTS}/app_direct_level.txt" "UNSET_DISPLAY=1" "EXPECT_STDERR=\\[fatal\\] kit:[^\n]*DISPLAY"
  "REJECT_STDERR=\\[fatal\\].*\\[fatal\\]")

# Mesa can be made to offer only OpenGL 2.1, which lacks what the game draws with.
locus_replay_test(old_opengl_fails_at_start 1
  "ARGS=${LOCUS_SCRIPTS}/app_direct_level.txt" "SET_ENV=MESA_GL_VERSION_OVERRIDE=2.1"
  "EXPECT_STDERR=\\[fatal\\] kit: OpenGL 3.0 compatibility context required"
  "REJECT_STDERR=\\[fatal\\].*\\[fatal\\]")

# Options refused before the game starts, each with what its message says: a value that would
# wrap round to a valid one, a size beyond the virtual window's limit, a frame time that is not
# finite, a path of the wrong kind.
set(refused_options
  "script_is_a_folder=[^\n]*scripts: cannot read the script=${LOCUS_SCRIPTS}"
  "scene_beyond_an_int=--scene needs a scene number=--scene|4294967306|${LOCUS_SCRIPTS}/app_direct_level.txt"
  "level_beyond_an_int=--level needs a level number=--scene|10|--level|4294967297|${LOCUS_SCRIPTS}/app_direct_level.txt"
  "monitor_too_large=--monitor needs WxH, each side from 1 to 16384=--monitor|100000x100|${LOCUS_SCRIPTS}/app_direct_level.txt"
  "monitor_beyond_an_int=--monitor needs WxH=--monitor|99999999999x1|${LOCUS_SCRIPTS}/app_direct_level.txt"
  "window_of_no_width=--window needs WxH=--window|0x360|${LOCUS_SCRIPTS}/app_direct_level.txt"
  "infinite_frame_time=--dt must be a finite number above 0.001=--dt|inf|${LOCUS_SCRIPTS}/app_direct_level.txt"
  "workdir_naming_a_file=--workdir [^\n]*app_bad_line.txt is not a folder=--workdir|${LOCUS_SCRIPTS}/app_bad_line.txt|${LOCUS_SCRIPTS}/app_direct_level.txt"
  "missing_fixture=--fixture [^\n]*none.txt is not a file=--fixture|${LOCUS_SCRIPTS}/fixtures/none.txt|${LOCUS_SCRIPTS}/app_direct_level.txt"
  "missing_data=--data [^\n]*nowhere is not a folder=--data|${LOCUS_SCRIPTS}/nowhere|${LOCUS_SCRIPTS}/app_direct_level.txt"
  "frame_check_on_the_real_window=--check-frames needs the virtual window=--check-frames|--real-window|${LOCUS_SCRIPTS}/app_direct_level.txt")
foreach(case IN LISTS refused_options)
  string(REGEX MATCH "^([^=]+)=([^=]+)=(.*)$" matched "${case}")
  locus_replay_test(refuses_${CMAKE_MATCH_1} 2 "ARGS=${CMAKE_MATCH_3}" "EXPECT_STDERR=^replay: ${CMAKE_MATCH_2}")
endforeach()

# A named pipe given as the script is refused at once, where opening it waited for a writer.
locus_replay_test(refuses_a_pipe_for_a_script 2
  "MAKE_FIFO=${LOCUS_REPLAY_OUT}/pipe-script.txt" "ARGS=${LOCUS_REPLAY_OUT}/pipe-script.txt"
  "EXPECT_STDERR=^replay: [^\n]*pipe-script.txt: cannot read the script \\(not a regular file\\)\n$")

# A screenshot that cannot be written fails the run (status 4) once the script has run out.
locus_replay_test(unwritable_screenshot_fails_the_run 4
  "ARGS=--window|320x180|--out|${LOCUS_REPLAY_OUT}|${LOCUS_SCRIPTS}/app_screenshot_nowhere.txt"
  "EXPECT_STDOUT=^frame 3\nscene 0\n"
  "EXPECT_STDERR=replay: could not write the screenshot no-such-folder/shot.png\n")

# A disk that fills while the working folder is prepared (a file size limit of 0, which any
# user may set, where a full file system needs root): the run stops with status 1 before the
# game starts, naming the file, where it played on with the text files cut short and ended 0.
locus_replay_test(full_disk_stops_the_preparation 1
  "ARGS=--window|320x180|${LOCUS_SCRIPTS}/app_screenshot_nowhere.txt" "FILE_SIZE_LIMIT=0"
  "EXPECT_STDOUT=^$"
  "EXPECT_STDERR=^\\[fatal\\] kit: harness: couldn't copy \"[^\"]*\\.txt\" into \"[^\"]*\": File too large\n$")

# A report that cannot be written (stdout on the device that is always full) fails the run as
# a screenshot does, where the run ended 0.
locus_replay_test(unwritable_report_fails_the_run 4
  "ARGS=--window|320x180|${LOCUS_SCRIPTS}/app_direct_level.txt" "STDOUT_TO=/dev/full"
  "EXPECT_STDERR=replay: could not write the report: No space left on device\n$")

# The last frame run is the one before the close.
locus_replay_test(direct_entry_into_a_level 0
  "ARGS=--window|640x360|--scene|30|--level|2|${LOCUS_SCRIPTS}/app_direct_level.txt"
  "EXPECT_STDOUT=^frame 49\nscene 30\nlevel 2\n[^\n]*\nmouse 400 300\nexit none\n")

# The game's own exit from inside its update: status 0, the report from the exit hook, no crash in
# the static destructors, and the progress file as it was.
locus_replay_test(pause_menu_exit_ends_cleanly 0
  "ARGS=--window|640x360|--scene|1|--fixture|${LOCUS_SCRIPTS}/fixtures/Save.txt|${LOCUS_SCRIPTS}/app_pause_exit.txt"
  "EXPECT_STDOUT=^frame 96\nscene 1\n.*\nexit 0\n.*\nsave: 2\\\\r\\\\n3\n${report_checks}$"
  "REJECT_STDERR=AddressSanitizer|runtime error|Segmentation|GL error|\\[fatal\\]")

# The pause menu answers for its own frames, over a level and over a tool: at rest, the pointer
# over each button, the options panel with its volume dragged, Back, Resume. The menu's frames
# are limited to what changed (a hundred and more of the run's are checked) and each shows what
# the same moment drawn whole shows.
foreach(over IN ITEMS "level=10|--level|1=10" "tool=101|--fixture|${LOCUS_SCRIPTS}/fixtures/studio/Save.txt=101")
  string(REPLACE "=" ";" parts "${over}")
  list(GET parts 0 what)
  list(GET parts 1 entry)
  list(GET parts 2 scene)
  locus_replay_test(pause_menu_frames_over_a_${what} 0
    "ARGS=--window|640x360|--check-frames|--fail-on-gl-error|--scene|${entry}|${LOCUS_SCRIPTS}/core_pause_options_frames.txt"
    "EXPECT_STDOUT=^frame 300\nscene ${scene}\n.*\nframes-checked [1-9][0-9][0-9]+\nframes-mismatched 0\n$")
endforeach()

# A double click on the options panel's Back, which lies over the menu's Exit, in the real
# window: the first click closes the panel and the second meets the menu beneath while its input
# is blocked, so the game runs on (the report before the last click); a single click on Exit once
# the block is over still ends it (the final report). On the title, and in the pause menu over a
# studio tool, whose designs an exit would throw away.
locus_replay_test(title_options_double_click_keeps_the_game 0
  "ARGS=--dt|0.033333333|--window|640x360|--real-window|--fail-on-gl-error|${LOCUS_SCRIPTS}/title_options_double_click.txt"
  "EXPECT_STDOUT=^frame 460\nscene 0\n.*\nexit none\n.*\n\nframe 491\nscene 0\n.*\nexit 0\n"
  "REJECT_STDERR=AddressSanitizer|runtime error|Segmentation|GL error|\\[fatal\\]")
locus_replay_test(pause_options_double_click_keeps_the_game 0
  "ARGS=--window|640x360|--scene|104|--fixture|${LOCUS_SCRIPTS}/fixtures/studio/Save.txt|--real-window|--fail-on-gl-error|${LOCUS_SCRIPTS}/core_pause_options_double_click.txt"
  "EXPECT_STDOUT=^frame 80\nscene 104\n.*\nexit none\n.*\n\nframe 131\nscene 104\n.*\nexit 0\n"
  "REJECT_STDERR=AddressSanitizer|runtime error|Segmentation|GL error|\\[fatal\\]")

# The studio from a progress file with every tool open, in a small window: the tools menu's
# intro, the three-arm tool, and one dialog for a save button held twenty frames. Then the
# sliders of the three-arm, repeat and arm-chain tools dragged, and the repeat tool's copies
# easing in after its mode is changed: frames limited to the sliders, the design and the
# pointer, each checked against the same moment drawn whole, the panel's box frames around them
# included (their corners kept an older shade from the still picture while a drag lasted). The
# check in the normal build only, as for every run.
set(studio_check "")
set(studio_checked "frames-checked [0-9]+\nframes-mismatched 0\n")
if(NOT LOCUS_SANITIZE)
  set(studio_check "--check-frames|")
  set(studio_checked "frames-checked [1-9][0-9][0-9]+\nframes-mismatched 0\n")
endif()
locus_replay_test(studio_menu_save_and_sliders 0
  "ARGS=--window|640x360|--scene|100|--fixture|${LOCUS_SCRIPTS}/fixtures/studio/Save.txt|--out|${LOCUS_REPLAY_OUT}|${studio_check}--fail-on-gl-error|${LOCUS_SCRIPTS}/studio_menu_save_and_sliders.txt"
  "EXPECT_STDOUT=^frame 330\nscene 104\n.*\ngl-errors 0\ndialogs 1\nstage 6\n.*\nframe 337\nscene 104\n.*\nframe 429\nscene 105\n.*\nframe 509\nscene 106\n.*\n${studio_checked}$"
  "EXPECT_FILE=${LOCUS_REPLAY_OUT}/studio-tool.png"
  "REJECT_STDERR=AddressSanitizer|runtime error|Segmentation|\\[fatal\\]")
