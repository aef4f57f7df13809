# Chapter 4 through the replay tool, once for the chapter: level 1 entered directly, solved by a
# release on bar 1 0.047 H from its pivot as it swings through the far left, revealed, and left
# through its prompt for the select screen with the level just solved and no GL error. Every
# level's answer is played in tests/play/chapter4_play_test.cpp.
if(TARGET locus-replay)
  locus_replay_test(chapter4_solve 0
    "ARGS=--window|640x360|--dt|0.05|--scene|50|--level|1|--fail-on-gl-error|--out|${LOCUS_REPLAY_OUT}|${LOCUS_SCRIPTS}/chapter4_level1.txt"
    "EXPECT_STDOUT=\nscene 5\n.*\ngl-errors 0\n.*\nrow 4: [12] "
    "EXPECT_FILE=${LOCUS_REPLAY_OUT}/chapter4_level1_replay.png"
    "REJECT_STDERR=AddressSanitizer|runtime error")
endif()
