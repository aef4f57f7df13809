# Chapter 5 through the replay tool, once for the chapter: level 3 entered directly, its second
# handle dragged and the answer released on, ending by itself on the select screen (scene 1004)
# with the level just solved and no GL error. Every level is played in
# tests/play/chapter5_play_test.cpp.
if(TARGET locus-replay)
  locus_replay_test(chapter5_solve 0
    "ARGS=--window|640x360|--dt|0.05|--scene|40|--level|3|--fail-on-gl-error|--out|${LOCUS_REPLAY_OUT}|${LOCUS_SCRIPTS}/chapter5_level3.txt"
    "EXPECT_STDOUT=\nscene 1004\n.*\ngl-errors 0\n.*\nrow 5: [0-9-]+ [0-9-]+ 2 "
    "EXPECT_FILE=${LOCUS_REPLAY_OUT}/chapter5_level3_replay.png"
    "REJECT_STDERR=AddressSanitizer|runtime error")
endif()
