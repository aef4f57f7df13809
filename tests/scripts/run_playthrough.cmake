# Runs one stretch of the playthrough through locus-replay, as tools/playthrough wrote it into
# DIR: NAME.txt with the options in NAME.options (its frame time and window among them), the output matched
# against NAME.expect and the files of NAME.files checked; the rest as run_replay.cmake does (status 0, no sanitizer report).
#   REPLAY  the tool        DIR  the generator's folder        NAME  the stretch
#   CHECK_FRAMES  passed on to run_replay.cmake
foreach(part options expect files)
  if(NOT EXISTS "${DIR}/${NAME}.${part}")
    message(FATAL_ERROR "the playthrough generator wrote no ${DIR}/${NAME}.${part}")
  endif()
endforeach()
file(STRINGS "${DIR}/${NAME}.options" options)
file(READ "${DIR}/${NAME}.expect" EXPECT_STDOUT)
file(STRINGS "${DIR}/${NAME}.files" files)
list(JOIN options "|" options)
list(JOIN files "|" EXPECT_FILE)
set(ARGS "--fail-on-gl-error|--out|${DIR}")
if(options)
  string(APPEND ARGS "|${options}")
endif()
string(APPEND ARGS "|${DIR}/${NAME}.txt")
set(EXPECT_STATUS 0)
include(${CMAKE_CURRENT_LIST_DIR}/run_replay.cmake)
