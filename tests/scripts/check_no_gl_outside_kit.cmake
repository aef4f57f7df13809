# Fails naming every line outside kit/ that calls OpenGL itself: the game draws and sets GL state
# through kit calls only. Run with -DSOURCE_DIR=<the source tree>.
set(found "")
foreach(folder app core chapters screens studio bench tools)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(source IN LISTS sources)
    # A gl name called as a free function (not a member, not kit::harness::glErrorCount).
    file(STRINGS ${source} calls REGEX "(^|[^A-Za-z0-9_.:>])gl[A-Z][A-Za-z0-9]*\\(")
    foreach(call IN LISTS calls)
      file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
      string(STRIP "${call}" call)
      string(APPEND found "\n  ${name}: ${call}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "OpenGL called outside kit/ (use or add a kit call):${found}")
endif()
message(STATUS "no OpenGL call outside kit/")
