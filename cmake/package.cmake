# make package: a Debian package built by CPack from the install rules, from
# a Release build configured with the prefix /usr (-DORV_PACKAGE=ON). The
# version is the project's; the package's own revision is ORV_DEBIAN_RELEASE.
set(ORV_DEBIAN_RELEASE 1 CACHE STRING "Revision of the Debian package")
set(ORV_PACKAGE_CONTACT "ORV developers <orv@example.org>" CACHE STRING
  "Maintainer of the Debian package")
set(ORV_DEBIAN_VERSION ${PROJECT_VERSION}-${ORV_DEBIAN_RELEASE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ORV_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# DEB_BUILD_OPTIONS=nostrip keeps the programs' symbols and debugging
# information, as it does for Debian's own packages.
if("$ENV{DEB_BUILD_OPTIONS}" MATCHES "(^|[ \t,])nostrip($|[ \t,])")
  set(CPACK_STRIP_FILES OFF)
else()
  set(CPACK_STRIP_FILES ON)
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "keeps BBS file-area lists in step with the NEMT file-echo processor")
set(CPACK_PACKAGE_DESCRIPTION
"ORV reads the binary configuration of NEMT, a FidoNet file-echo (TIC)
processor, and the list of file echoes NEMT created on its own, and adds
those areas to the area lists of SuperBBS, ProBoard, Portal-of-Power,
ZEPEARCH.CTL and the file-list generator ZEP, in the binary formats these
DOS programs read. It also rebuilds those lists from all of NEMT's echoes,
and has a full-screen editor for the parameters new areas get.
.
The package holds orv, the record inspector orvdump, systemd units that run
ORV whenever NEMT leaves new areas in a NEMT directory and rebuild the lists
nightly, and a bash completion.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ORV_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries orv links (FINAL CUT, the C++ runtime) as dpkg-shlibdeps
# finds them; adduser for the user the units run as.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser")

# The maintainer scripts: the user orv, /etc/default/orv, the timers
# enabled under their old names moved to the templates, and the units
# stopped on removal and forgotten on purge. /etc/default/orv is no conffile:
# postinst writes it where there is none, and dpkg then never stops an
# upgrade to ask about one the sysop has changed. Its text is
# dist/orv.default's.
set(ORV_PACKAGE_CONTROL ${CMAKE_BINARY_DIR}/debian)
file(READ ${CMAKE_SOURCE_DIR}/dist/orv.default ORV_DEFAULT_TEXT)
string(STRIP "${ORV_DEFAULT_TEXT}" ORV_DEFAULT_TEXT)
configure_file(${CMAKE_SOURCE_DIR}/dist/debian/postinst.in ${ORV_PACKAGE_CONTROL}/postinst @ONLY)
file(COPY ${CMAKE_SOURCE_DIR}/dist/debian/prerm ${CMAKE_SOURCE_DIR}/dist/debian/postrm
  DESTINATION ${ORV_PACKAGE_CONTROL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${ORV_PACKAGE_CONTROL}/postinst ${ORV_PACKAGE_CONTROL}/prerm
  ${ORV_PACKAGE_CONTROL}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The copyright notice and a one-entry Debian changelog, which every package
# carries in its documentation folder. The changelog's date is
# SOURCE_DATE_EPOCH's (make package sets it to the commit's time), so that
# the same commit builds the same package.
string(TIMESTAMP ORV_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_SOURCE_DIR}/dist/debian/changelog.in
  ${ORV_PACKAGE_CONTROL}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${ORV_PACKAGE_CONTROL}/changelog.Debian.gz
  COMMAND gzip -9nc ${ORV_PACKAGE_CONTROL}/changelog.Debian > ${ORV_PACKAGE_CONTROL}/changelog.Debian.gz
  DEPENDS ${ORV_PACKAGE_CONTROL}/changelog.Debian)
add_custom_target(orv_package_changelog ALL DEPENDS ${ORV_PACKAGE_CONTROL}/changelog.Debian.gz)
install(FILES ${CMAKE_SOURCE_DIR}/dist/debian/copyright ${ORV_PACKAGE_CONTROL}/changelog.Debian.gz
  DESTINATION share/doc/orv)
# The package is not meant for Debian's archive, so its first revision
# closes no request for packaging.
install(FILES ${CMAKE_SOURCE_DIR}/dist/debian/lintian-overrides
  DESTINATION share/lintian/overrides RENAME orv)

include(CPack)
