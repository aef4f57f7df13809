# Chapter 2's replay: level 1 entered directly on a small window at 30 frames a second, solved
# after a wrong press; it must end by itself on the select screen, which lands the solved level
# and opens the next, with no GL error, and leave its picture in the build folder. The play
# tests solve every level.
if(TARGET locus-replay)
  locus_replay_test(chapter2_level1 0
    "ARGS=--scene|20|--level|1|--window|640x360|--dt|0.0333333|--out|${CMAKE_BINARY_DIR}|${LOCUS_SCRIPTS}/chapter2_level1.txt"
    "EXPECT_STDOUT=\nscene 3\nlevel -1\n.*\ngl-errors 0\n.*\nrow 2: 1 0 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1\n"
    "EXPECT_FILE=${CMAKE_BINARY_DIR}/chapter2_level1_replay.png"
    "REJECT_STDERR=AddressSanitizer|runtime error|\\[fatal\\]")
endif()
