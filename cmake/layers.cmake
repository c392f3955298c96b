# ORV's folders as libraries in layers:
#
#   platform  <-  nemt, bbs  <-  config  <-  zep  <-  app  <-  ui
#
# Each folder is a library of its own that links only the folders below it.
# Its headers are included as "<folder>/<file>.h" through an include root of
# its own in the build tree, which holds that one folder (a link to it): a
# library sees the roots of what it links and nothing else, so a header of a
# higher folder is not found, and an include that climbs fails the build.
function(orv_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;LINKS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  add_library(orv_${name} STATIC ${LAYER_SOURCES})
  target_include_directories(orv_${name} PUBLIC ${root})
  target_link_libraries(orv_${name} PUBLIC ${LAYER_LINKS})
  target_compile_options(orv_${name} PRIVATE ${ORV_LAYER_WARNINGS})
endfunction()
