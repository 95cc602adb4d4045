# The Debian package, made by CMake's own CPack in the build directory:
#   cpack -G DEB        -> tabrelix_<version>_<arch>.deb
# (tools/build_deb.sh builds it with Debian's own compiler flags). It
# installs under /usr: the programs, their compressed manual pages, the bash
# completion where bash-completion looks for it, the copyright file in
# Debian's machine-readable format, the changelog, the README, the lintian
# overrides and the example sight logs.
include(GNUInstallDirs)

set(TABRELIX_CONTACT_ADDRESS "developers@tabrelix.org")

# A file compressed as Debian compresses documentation (gzip -9, no name or
# time stamp, so the package is the same from one build to the next).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(TABRELIX_COMPRESSED)
function(tabrelix_compressed source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
  set(TABRELIX_COMPRESSED ${TABRELIX_COMPRESSED} ${output} PARENT_SCOPE)
endfunction()

foreach(page IN ITEMS tabrelix tabrelix-accuracy)
  tabrelix_compressed(${CMAKE_SOURCE_DIR}/doc/${page}.1 ${CMAKE_BINARY_DIR}/${page}.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The changelog in Debian's format: the package's own (its version has no
# Debian revision), so it goes in as changelog.gz. The README beside it, as
# Debian compresses a README: the installed user's guide, and what to send
# with a bug report and where.
tabrelix_compressed(${CMAKE_SOURCE_DIR}/CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
tabrelix_compressed(${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/README.md.gz)
add_custom_target(tabrelix_compressed_docs ALL DEPENDS ${TABRELIX_COMPRESSED})

set(TABRELIX_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tabrelix)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_BINARY_DIR}/README.md.gz
        DESTINATION ${TABRELIX_DOC_DIR})

# The copyright file: the notice and the licences in Debian's machine-readable
# format, the licence's text taken from LICENSE as it is (each line indented
# by one space, a blank line as " .").
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE TABRELIX_AGPL_TEXT)
string(REGEX REPLACE "[ \t]+\n" "\n" TABRELIX_AGPL_TEXT "${TABRELIX_AGPL_TEXT}")
string(REGEX REPLACE "\n+$" "" TABRELIX_AGPL_TEXT "${TABRELIX_AGPL_TEXT}")
string(REGEX REPLACE "\n\n" "\n.\n" TABRELIX_AGPL_TEXT "${TABRELIX_AGPL_TEXT}")
string(REGEX REPLACE "\n\n" "\n.\n" TABRELIX_AGPL_TEXT "${TABRELIX_AGPL_TEXT}")
string(REPLACE "\n" "\n " TABRELIX_AGPL_TEXT " ${TABRELIX_AGPL_TEXT}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${TABRELIX_DOC_DIR})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME tabrelix)
install(FILES ${CMAKE_SOURCE_DIR}/completion/tabrelix.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME tabrelix)
file(GLOB TABRELIX_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/doc/examples/*)
if(TABRELIX_EXAMPLES)
  install(FILES ${TABRELIX_EXAMPLES} DESTINATION ${TABRELIX_DOC_DIR}/examples)
endif()

set(CPACK_PACKAGE_NAME tabrelix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The TABRELIX developers <${TABRELIX_CONTACT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "celestial navigation by the HO-208 tables")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "An 80x30 terminal program that prints the pages of H.O. 208 Tables I, I-A\n\
and II and reduces a sight by the intercept method on one work form, with\n\
nine command-line companions: almanac, a built-in nautical almanac; fix, the\n\
fix from a sight log with a plotting sheet and GPX; plan, the sights planned\n\
before the sextant with a star finder; book, the whole of the tables as a\n\
printable book; noon, local apparent noon at a moving ship; compass, the\n\
compass checked by a body's bearing, with the deviation card of a swing;\n\
check, a student's working of one sight marked row by row; drill, practice\n\
sights with a hidden answer and the student's fix graded; and form, one\n\
sight's corrections and work form from the almanac without a log.\n\
\n\
Report bugs to ${TABRELIX_CONTACT_ADDRESS}: tabrelix(1), under REPORTING BUGS,\n\
says what to send; the README is /usr/share/doc/tabrelix/README.md.gz.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs stripped as dh_strip strips them (CPack's own stripping
# leaves the .comment section).
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/strip_programs.cmake)
# The libraries the programs link against are worked out by dpkg-shlibdeps;
# files read at run time (ephemeris data, the book's font) are not libraries,
# so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TABRELIX_RUNTIME_DATA_DEPENDS}")
# The completion installed for bash is loaded by bash-completion alone:
# without it the Tab key offers nothing of the companions.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_GENERATOR DEB)
include(CPack)
