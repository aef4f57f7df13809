# Chapter 6's replay: level 1 entered directly on a small window, the slider dragged to the
# answer and the middle bar picked; it must reach the prompt, end on Enter on the select screen
# with the level just solved and no GL error, and leave its picture in the build folder. The
# play tests solve every level and run the last one through the credits.
if(TARGET locus-replay)
  locus_replay_test(chapter6_level1 0
    "ARGS=--scene|60|--level|1|--window|640x360|--dt|0.05|--out|${CMAKE_BINARY_DIR}|${LOCUS_SCRIPTS}/chapter6_level1.txt"
    "EXPECT_STDOUT=\nscene 6\n.*\ngl-errors 0\n.*\nrow 6: 2 "
    "EXPECT_FILE=${CMAKE_BINARY_DIR}/chapter6_level1_replay.png"
    "REJECT_STDERR=AddressSanitizer|runtime error|\\[fatal\\]")
endif()
