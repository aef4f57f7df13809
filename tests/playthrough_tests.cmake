# The whole game through its real screens, played by scripts that tools/playthrough writes from
# the game's rules. The game is cut into stretches, each short enough for one test: a stretch
# starts from a fresh game or from the game saved where the stretch before it ended, and checks
# at each of its reports the scene, the progress table and the bytes of "Save.txt" (stage and
# open level, CR LF, nothing after), no GL error in any frame, and status 0. See
# tools/playthrough/stretches.cpp for what each stretch plays.
if(TARGET locus-replay AND TARGET locus-playthrough)
  set(playthrough_dir ${CMAKE_BINARY_DIR}/playthrough)
  set(playthrough_stretches start chapter1b chapter1c
                            chapter2 chapter2b
                            chapter3 chapter3b chapter3c chapter3d
                            chapter4 chapter4b chapter4c chapter4d
                            chapter5 chapter5b chapter5c chapter6 chapter6b chapter6c chapter6d studio)
  add_test(NAME playthrough.scripts COMMAND $<TARGET_FILE:locus-playthrough> --tracks ${LOCUS_GAME_DIR} --out ${playthrough_dir})
  set_tests_properties(playthrough.scripts PROPERTIES FIXTURES_SETUP playthrough LABELS process)
  foreach(stretch IN LISTS playthrough_stretches)
    add_test(NAME process.replay.playthrough_${stretch}
             COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:locus-replay> -DDIR=${playthrough_dir}
                     -DNAME=playthrough_${stretch} -DCHECK_FRAMES=${LOCUS_CHECK_FRAMES}
                     -P ${LOCUS_SCRIPTS}/run_playthrough.cmake)
    set_tests_properties(process.replay.playthrough_${stretch} PROPERTIES FIXTURES_REQUIRED playthrough
                         LABELS process TIMEOUT 300)
  endforeach()
endif()
