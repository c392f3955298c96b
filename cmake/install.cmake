# Installation, for make install (PREFIX), make package, or cmake --install
# BUILD [--prefix]:
#
#   bin/orv, bin/orvdump                      the programs
#   lib/orv/orv-editor.so                     the configuration editor, which
#                                             orv loads for orv /C
#   libexec/orv/orv-unit                      what the systemd units run
#   share/orv/ORV.HLP                         the configuration editor's help file
#   share/man/man1/orv.1, orvdump.1           the manual pages (.gz in the package)
#   lib/systemd/system/orv@.path, orv@.service,
#     orv-poll@.timer, orv-convert@.service,
#     orv-convert@.timer, orv-check@.service,
#     orv-check@.timer                        the systemd units, one instance
#                                             per NEMT directory
#   share/bash-completion/completions/orv     the bash completion
#   etc/default/orv                           the units' environment, without
#                                             settings (the package's
#                                             maintainer scripts make
#                                             /etc/default/orv instead)
#   share/doc/orv/examples/orv.default        every variable of it, described
#
# The files' modes are set here (0644, 0755 for programs); the directories'
# come from the umask of the install, which make install and make package
# set to 022 (the CMake setting for them is masked by the umask too).
install(TARGETS orv RUNTIME DESTINATION bin)
# orv finds its editor in lib/orv/ beside its own bin/, wherever the prefix.
install(TARGETS orv_editor_module LIBRARY DESTINATION lib/orv)
if(TARGET orvdump)
  install(TARGETS orvdump RUNTIME DESTINATION bin)
endif()
# The help file is kept in ui/ as it is shipped; the build only copies it.
install(FILES ${CMAKE_SOURCE_DIR}/ui/ORV.HLP DESTINATION share/orv)

set(ORV_MANUAL_PAGES ${CMAKE_SOURCE_DIR}/doc/orv.1 ${CMAKE_SOURCE_DIR}/doc/orvdump.1)
if(ORV_PACKAGE)
  # A Debian package ships its manual pages compressed.
  set(compressed "")
  foreach(page IN LISTS ORV_MANUAL_PAGES)
    get_filename_component(name ${page} NAME)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${name}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND gzip -9nc ${page} > ${CMAKE_BINARY_DIR}/man/${name}.gz
      DEPENDS ${page})
    list(APPEND compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
  endforeach()
  add_custom_target(orv_manual_pages ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION share/man/man1)
else()
  install(FILES ${ORV_MANUAL_PAGES} DESTINATION share/man/man1)
endif()

# The units name the installed program and the environment file: the
# package's /etc/default/orv, or below any other prefix the prefix's
# etc/default/orv, so that make install writes nothing outside its prefix.
set(ORV_SYSTEMD_UNIT_DIR lib/systemd/system CACHE STRING
  "Where the systemd units are installed (relative: below the prefix)")
if(ORV_PACKAGE)
  set(ORV_DEFAULT_DIR /etc/default)
else()
  set(ORV_DEFAULT_DIR ${CMAKE_INSTALL_PREFIX}/etc/default)
endif()
set(ORV_DEFAULT_FILE ${ORV_DEFAULT_DIR}/orv)
set(ORV_PROGRAM ${CMAKE_INSTALL_PREFIX}/bin/orv)
set(ORV_UNIT_HELPER ${CMAKE_INSTALL_PREFIX}/libexec/orv/orv-unit)
# The services share one set of sandbox settings.
file(READ ${CMAKE_SOURCE_DIR}/dist/unit-hardening.in ORV_UNIT_HARDENING)
string(STRIP "${ORV_UNIT_HARDENING}" ORV_UNIT_HARDENING)
foreach(unit orv@.service orv-convert@.service orv-check@.service)
  configure_file(${CMAKE_SOURCE_DIR}/dist/${unit}.in ${CMAKE_BINARY_DIR}/dist/${unit} @ONLY)
endforeach()
install(FILES
  ${CMAKE_SOURCE_DIR}/dist/orv@.path ${CMAKE_BINARY_DIR}/dist/orv@.service
  ${CMAKE_SOURCE_DIR}/dist/orv-poll@.timer
  ${CMAKE_BINARY_DIR}/dist/orv-convert@.service ${CMAKE_SOURCE_DIR}/dist/orv-convert@.timer
  ${CMAKE_BINARY_DIR}/dist/orv-check@.service ${CMAKE_SOURCE_DIR}/dist/orv-check@.timer
  DESTINATION ${ORV_SYSTEMD_UNIT_DIR})
configure_file(${CMAKE_SOURCE_DIR}/dist/orv-unit.in ${CMAKE_BINARY_DIR}/dist/orv-unit @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/dist/orv-unit DESTINATION libexec/orv)

# The reference of every variable lies with the documentation, so that its
# changes never stop an upgrade at a changed configuration file.
install(FILES ${CMAKE_SOURCE_DIR}/dist/orv.default.example
  DESTINATION share/doc/orv/examples RENAME orv.default)

install(FILES ${CMAKE_SOURCE_DIR}/dist/orv.bash-completion
  DESTINATION share/bash-completion/completions RENAME orv)

# The empty environment file goes in only where the sysop has none yet: a
# new make install must not undo the sysop's settings. Its directory is
# worked out when installing, so that cmake --install --prefix keeps it
# below that prefix. The package ships none: its postinst makes
# /etc/default/orv, so that no upgrade ever asks about a changed one.
if(NOT ORV_PACKAGE)
  install(CODE "
    set(orv_default_dir \"\${CMAKE_INSTALL_PREFIX}/etc/default\")
    if(EXISTS \"\$ENV{DESTDIR}\${orv_default_dir}/orv\")
      message(STATUS \"Keeping: \$ENV{DESTDIR}\${orv_default_dir}/orv\")
    else()
      file(INSTALL DESTINATION \"\${orv_default_dir}\" TYPE FILE
        RENAME orv FILES \"${CMAKE_SOURCE_DIR}/dist/orv.default\")
    endif()")
endif()
