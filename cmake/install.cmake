# Installation, for make install (PREFIX) or cmake --install BUILD [--prefix]:
#
#   bin/orv, bin/orvdump                   the programs
#   share/orv/ORV.HLP                      the configuration editor's help file
#   share/man/man1/orv.1, orvdump.1        the manual pages
install(TARGETS orv RUNTIME DESTINATION bin)
if(TARGET orvdump)
  install(TARGETS orvdump RUNTIME DESTINATION bin)
endif()
# The help file is kept in ui/ as it is shipped; the build only copies it.
install(FILES ${CMAKE_SOURCE_DIR}/ui/ORV.HLP DESTINATION share/orv)
install(FILES ${CMAKE_SOURCE_DIR}/doc/orv.1 ${CMAKE_SOURCE_DIR}/doc/orvdump.1
  DESTINATION share/man/man1)
