# Chapter 1 replay scripts: each level is entered directly, solved with one press, and leaves
# a screenshot of its trace in the build folder. The level must end by itself (back on the
# select screen, scene 2) without a GL error.
if(TARGET locus-replay)
  foreach(level RANGE 1 8)
    add_test(NAME replay.chapter1.level${level}
             COMMAND $<TARGET_FILE:locus-replay> --scene 10 --level ${level} --out ${CMAKE_BINARY_DIR}
                     ${CMAKE_CURRENT_SOURCE_DIR}/scripts/chapter1_level${level}.txt)
    set_tests_properties(replay.chapter1.level${level} PROPERTIES
                         PASS_REGULAR_EXPRESSION "\nscene 2\n.*\ngl-errors 0\n"
                         # the pass pattern alone would hide a sanitizer's report in that build
                         FAIL_REGULAR_EXPRESSION "ERROR: AddressSanitizer|runtime error:"
                         LABELS play TIMEOUT 600)
  endforeach()
endif()
