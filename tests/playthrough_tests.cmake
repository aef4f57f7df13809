# The whole game through its real screens, played by scripts that tools/playthrough writes from
# the game's rules: a stretch per run, each checked at every chapter's end for the progress
# table and the bytes of "Save.txt" (stage and open level, CR LF, nothing after), no GL error in
# any frame and status 0.
if(TARGET locus-replay AND TARGET locus-playthrough)
  set(playthrough_dir ${CMAKE_BINARY_DIR}/playthrough)
  add_test(NAME playthrough.scripts
           COMMAND $<TARGET_FILE:locus-playthrough> --tracks ${LOCUS_GAME_DIR} --out ${playthrough_dir})
  set_tests_properties(playthrough.scripts PROPERTIES FIXTURES_SETUP playthrough LABELS play
                       FIXTURES_REQUIRED "" PASS_REGULAR_EXPRESSION "playthrough_chapter3: [0-9]+ frames")
  file(MAKE_DIRECTORY ${playthrough_dir})

  # One report block, as a pattern: the scene, no GL error so far, no save dialog, the stage, the
  # six rows of the progress table and the bytes of "Save.txt" (CR and LF shown as \r and \n).
  function(playthrough_report out scene stage rows save)
    string(REPLACE ";" "\n" rows "${rows}")
    set(${out} "frame [0-9]+\nscene ${scene}\nlevel -?[0-9]+\ninput [^\n]*\nmouse [^\n]*\nexit none\ngl-errors 0\ndialogs 0\nstage ${stage}\n${rows}\nsave: ${save}\n\n" PARENT_SCOPE)
  endfunction()
  set(fresh_rows "row 2: 0 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1" "row 3: 0 -1 -1 -1 -1 -1 -1" "row 4: 0 -1 -1 -1 -1 -1 -1"
                 "row 5: 0 -1 -1 -1 -1 -1" "row 6: 0 -1 -1 -1 -1 -1 -1")

  # From no progress file: New Game, the hub's intro, chapter 1 solved level by level, its
  # completion raising the stage to 2 on the hub.
  playthrough_report(after_new_game 1 1 "row 1: 0 -1 -1 -1 -1 -1 -1 -1;${fresh_rows}" "1\\\\r\\\\n1")
  playthrough_report(after_chapter1 1 2 "row 1: 1 1 1 1 1 1 1 1;${fresh_rows}" "2\\\\r\\\\n1")
  locus_replay_test(playthrough_start 0
    "ARGS=--window|640x360|--dt|0.05|--fail-on-gl-error|--out|${playthrough_dir}|${playthrough_dir}/playthrough_start.txt"
    "EXPECT_STDOUT=^${after_new_game}${after_chapter1}frame [0-9]+\nscene 1\n"
    "EXPECT_FILE=${playthrough_dir}/playthrough_start-chapter1.png")

  # From a game saved at chapter 3: Continue, the hub, chapter 3 solved level by level (each
  # pick a release at a moment of its moving mechanism, the success waited out to the prompt,
  # Enter), its completion raising the stage to 4.
  set(chapters_done "row 1: 1 1 1 1 1 1 1 1" "row 2: 1 1 1 1 1 1 1 1 1 1 1 1")
  set(later_rows "row 5: 0 -1 -1 -1 -1 -1" "row 6: 0 -1 -1 -1 -1 -1 -1")
  playthrough_report(after_chapter3 1 4 "${chapters_done};row 3: 1 1 1 1 1 1 1;row 4: 0 -1 -1 -1 -1 -1 -1;${later_rows}"
                     "4\\\\r\\\\n1")
  locus_replay_test(playthrough_chapter3 0
    "ARGS=--window|640x360|--dt|0.05|--fail-on-gl-error|--fixture|${playthrough_dir}/playthrough_chapter3/Save.txt|--out|${playthrough_dir}|${playthrough_dir}/playthrough_chapter3.txt"
    "EXPECT_STDOUT=^${after_chapter3}frame [0-9]+\nscene 1\n"
    "EXPECT_FILE=${playthrough_dir}/playthrough_chapter3-chapter3.png")

  foreach(stretch start chapter3)
    set_tests_properties(process.replay.playthrough_${stretch} PROPERTIES FIXTURES_REQUIRED playthrough TIMEOUT 600)
  endforeach()
endif()
