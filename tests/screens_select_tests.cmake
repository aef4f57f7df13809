# The select screens' replays: a win that reaches the progress file across a restart, and a
# screen entered directly from a progress file.
if(TARGET locus-replay)
  add_test(NAME replay.select.win_survives_a_restart
           COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:locus-replay> -DSCRIPTS=${CMAKE_CURRENT_SOURCE_DIR}/scripts
                   -DFIXTURE=${CMAKE_CURRENT_SOURCE_DIR}/scripts/fixtures/select/level3-open/Save.txt
                   -DWORK=${CMAKE_BINARY_DIR}/select-restart -DOUT=${CMAKE_BINARY_DIR}/replay-out
                   -DCHECK_FRAMES=${LOCUS_CHECK_FRAMES} -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/select_win_restart.cmake)
  set_tests_properties(replay.select.win_survives_a_restart PROPERTIES LABELS play TIMEOUT 600)

  add_test(NAME replay.select.direct_entry
           COMMAND $<TARGET_FILE:locus-replay> --window 640x360 --scene 1004 --out ${CMAKE_BINARY_DIR}/replay-out
                   --fixture ${CMAKE_CURRENT_SOURCE_DIR}/scripts/fixtures/select/chapter5-half/Save.txt
                   --fail-on-gl-error $<$<BOOL:${LOCUS_CHECK_FRAMES}>:--check-frames>
                   ${CMAKE_CURRENT_SOURCE_DIR}/scripts/select_direct_entry.txt)
  set_tests_properties(replay.select.direct_entry PROPERTIES
                       PASS_REGULAR_EXPRESSION "\nscene 1004\n.*\ngl-errors 0\n.*\nrow 5: 1 1 1 0 -1 -1\n.*\nframes-mismatched 0\n"
                       FAIL_REGULAR_EXPRESSION "ERROR: AddressSanitizer|runtime error:"
                       LABELS play TIMEOUT 300)
endif()
