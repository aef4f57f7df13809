# Proves that one layer's include roots hold: run as
#   cmake -DCXX=... -DSTD=20 -DLAYER=core -DINCLUDES=a|b -DSEES=kit|core -DLAYERS=kit|core|... \
#         -DSOURCE_DIR=... -DWORK=... -P check_layer_includes.cmake
# Every header of the layer, and a header of each layer below it, must find what it includes
# with the layer's own include flags; a header of any other layer must not be found.
cmake_minimum_required(VERSION 3.25)
foreach(var CXX STD LAYER INCLUDES SEES LAYERS SOURCE_DIR WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_layer_includes: ${var} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" sees "${SEES}")
string(REPLACE "|" ";" layers "${LAYERS}")
set(flags -std=c++${STD} -E -o /dev/null)
foreach(dir IN LISTS includes)
  list(APPEND flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY ${WORK})

# Preprocesses FILE; sets OK to whether it succeeded and ERR to the compiler's complaint.
function(preprocess file)
  execute_process(COMMAND ${CXX} ${flags} -x c++ ${file} RESULT_VARIABLE status ERROR_VARIABLE err
                  OUTPUT_QUIET)
  if(status EQUAL 0)
    set(OK TRUE PARENT_SCOPE)
  else()
    set(OK FALSE PARENT_SCOPE)
  endif()
  set(ERR "${err}" PARENT_SCOPE)
endfunction()

# One probe with every header of the layer and one header of each layer below it: each must find
# what it includes with the layer's own flags, even a header no source of the layer includes
# (the build compiles sources, not headers).
file(GLOB own_headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${LAYER}/*.h)
set(legal "")
foreach(header IN LISTS own_headers)
  string(APPEND legal "#include \"${header}\"\n")
endforeach()
set(forbidden "")
foreach(other IN LISTS layers)
  file(GLOB other_headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${other}/*.h)
  if(other STREQUAL LAYER OR NOT other_headers)
    continue()
  endif()
  list(GET other_headers 0 header)
  if(other IN_LIST sees)
    string(APPEND legal "#include \"${header}\"\n")
  else()
    list(APPEND forbidden ${header})
  endif()
endforeach()

set(problems "")
set(probe ${WORK}/${LAYER}_includes_what_it_sees.cpp)
file(WRITE ${probe} "${legal}")
preprocess(${probe})
if(NOT OK)
  string(APPEND problems "the ${LAYER} layer's headers and the layers below it do not build with its includes:\n${ERR}\n")
endif()

# One probe per header of a layer that is not below: it must not be found.
foreach(header IN LISTS forbidden)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(probe ${WORK}/${LAYER}_includes_${name}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  preprocess(${probe})
  if(OK)
    string(APPEND problems "${LAYER} can include \"${header}\", which is not below it\n")
  elseif(NOT ERR MATCHES "${header}: No such file or directory")
    string(APPEND problems "${LAYER} including \"${header}\" failed for another reason:\n${ERR}\n")
  else()
    message(STATUS "${LAYER} cannot include \"${header}\"")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
