# Chapter 3 through the replay tool, once for the chapter: level 2 entered directly, solved by a
# release on the dot of the horizontal ray, its success sequence (the badge, the probes' trails,
# the veil) waited out to the prompt, and left on Enter for the select screen, where the level
# lands as solved and the next opens, with no GL error. Every level's answer, the timeline and a
# cancelled success are played in tests/play/chapter3_play_test.cpp.
if(TARGET locus-replay)
  locus_replay_test(chapter3_solve 0
    "ARGS=--window|640x360|--dt|0.05|--scene|30|--level|2|--fail-on-gl-error|--out|${LOCUS_REPLAY_OUT}|${LOCUS_SCRIPTS}/chapter3_level2.txt"
    "EXPECT_STDOUT=\nscene 4\nlevel -1\n.*\ngl-errors 0\n.*\nrow 3: 0 1 0 "
    "EXPECT_FILE=${LOCUS_REPLAY_OUT}/chapter3_level2_replay.png")
endif()
