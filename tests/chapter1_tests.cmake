# Chapter 1 through the replay tool, once for the chapter: a level entered directly, solved with
# one press, left by itself for the select screen with the level just solved and no GL error.
# Every level's answer and wrong pick are played in tests/play/chapter1_play_test.cpp.
if(TARGET locus-replay)
  locus_replay_test(chapter1_solve 0
    "ARGS=--window|640x360|--scene|10|--level|1|--fail-on-gl-error|--out|${LOCUS_REPLAY_OUT}|${LOCUS_SCRIPTS}/chapter1_solve.txt"
    "EXPECT_STDOUT=^frame 571\nscene 2\nlevel -1\n.*\ngl-errors 0\n.*\nrow 1: 2 .*\nsave: none\n${report_checks}$"
    "EXPECT_FILE=${LOCUS_REPLAY_OUT}/chapter1_solve.png")
endif()
