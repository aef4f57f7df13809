# Chapter 4 replay script: level 1 entered directly, solved, revealed and left through its
# prompt for the select screen (scene 5), with the level just solved and no GL error.
if(TARGET locus-replay)
  add_test(NAME replay.chapter4.level1
           COMMAND $<TARGET_FILE:locus-replay> --scene 50 --level 1 --dt 0.05 --window 640x360
                   --fail-on-gl-error --out ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/chapter4_level1.txt)
  set_tests_properties(replay.chapter4.level1 PROPERTIES
                       PASS_REGULAR_EXPRESSION "\nscene 5\n.*\ngl-errors 0\n.*\nrow 4: [12] "
                       # the pass pattern alone would hide a sanitizer's report in that build
                       FAIL_REGULAR_EXPRESSION "ERROR: AddressSanitizer|runtime error:"
                       LABELS play TIMEOUT 600)
endif()
