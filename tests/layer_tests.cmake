# The build's layering, checked from outside the build: for each layer, its headers preprocess
# with its own include flags, and a header of a layer that is not below it cannot be found.
# Included from tests/CMakeLists.txt.
get_property(layers GLOBAL PROPERTY LOCUS_LAYERS)
string(REPLACE ";" "|" all_layers "${layers}")
foreach(layer IN LISTS layers)
  get_property(sees GLOBAL PROPERTY LOCUS_LAYER_SEES_${layer})
  string(REPLACE ";" "|" sees "${sees}")
  add_test(NAME build.layers.${layer}
           COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DSTD=${CMAKE_CXX_STANDARD} -DLAYER=${layer}
                   "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>,|>"
                   "-DSEES=${sees}" "-DLAYERS=${all_layers}" -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layer-probes
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_layer_includes.cmake)
  set_tests_properties(build.layers.${layer} PROPERTIES LABELS build TIMEOUT 120)
endforeach()

# Only the kit calls OpenGL.
add_test(NAME build.no-gl-outside-kit
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_no_gl_outside_kit.cmake)
set_tests_properties(build.no-gl-outside-kit PROPERTIES LABELS build TIMEOUT 60)
