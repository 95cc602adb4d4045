# The Debian package, made by CMake's own CPack in the build directory:
#   cpack -G DEB        -> tabrelix_<version>_<arch>.deb
# It installs under /usr: the programs, the compressed manual page, the bash
# completion where bash-completion looks for it, the licence as Debian's
# copyright file, and the example sight log.
include(GNUInstallDirs)

# The manual page, compressed as Debian does (gzip -9, no name or time stamp,
# so the package is the same from one build to the next).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(TABRELIX_MAN_GZ ${CMAKE_BINARY_DIR}/tabrelix.1.gz)
add_custom_command(OUTPUT ${TABRELIX_MAN_GZ}
  COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/doc/tabrelix.1 > ${TABRELIX_MAN_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/doc/tabrelix.1
  COMMENT "Compressing the manual page")
add_custom_target(tabrelix_man ALL DEPENDS ${TABRELIX_MAN_GZ})
install(FILES ${TABRELIX_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${CMAKE_SOURCE_DIR}/completion/tabrelix.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME tabrelix)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tabrelix RENAME copyright)
file(GLOB TABRELIX_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/doc/examples/*)
if(TABRELIX_EXAMPLES)
  install(FILES ${TABRELIX_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tabrelix/examples)
endif()

set(CPACK_PACKAGE_NAME tabrelix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "TABRELIX maintainers <maintainers@users.noreply.c-seed-0fe7945b.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "celestial navigation by the H.O. 208 tables")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "An 80x30 terminal program that prints the pages of H.O. 208 Tables I, I-A\n\
and II and reduces a sight by the intercept method on one work form, with\n\
command-line companions: a built-in nautical almanac, the fix from a sight\n\
log with a plotting sheet, and the whole of the tables as a printable book.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link against are worked out by dpkg-shlibdeps;
# files read at run time (ephemeris data, the book's font) are not libraries,
# so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TABRELIX_RUNTIME_DATA_DEPENDS}")
set(CPACK_GENERATOR DEB)
include(CPack)
