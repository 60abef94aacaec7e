# The Debian package (scripts/package.sh): what is installed, with the
# copyright and changelog where Debian keeps them, and the manual page.
# dpkg-shlibdeps names the libraries; the rest is what the program loads at
# run time.
set(TETRADS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${TETRADS_DOC_DIR})
# Compressed as Debian has them: at the highest level, without a time stamp.
function(tetrads_install_compressed source destination name)
    add_custom_command(OUTPUT ${name}
        COMMAND gzip -9nc ${source} > ${name}
        DEPENDS ${source} VERBATIM)
    add_custom_target(${name}_compressed ALL DEPENDS ${name})
    install(FILES ${PROJECT_BINARY_DIR}/${name} DESTINATION ${destination})
endfunction()
tetrads_install_compressed(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${TETRADS_DOC_DIR} changelog.Debian.gz)
tetrads_install_compressed(${PROJECT_SOURCE_DIR}/docs/tetrads.1 ${CMAKE_INSTALL_MANDIR}/man1 tetrads.1.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lesson: a hexadecimal number becomes binary, tetrad by tetrad")
set(CPACK_PACKAGE_DESCRIPTION "A small Russian-language lesson for an informatics class. The learner
types a four-digit hexadecimal number and, in two steps, sees it become a
sixteen-digit binary number: first each digit's four-bit group (its
tetrad), then the tetrads joined with the leading zeros blanked.")
# The team, by name: the project has no role address of its own yet, and
# an invented one would send mail nowhere. Debian's policy asks for an
# address too, so lintian's complaint about that is expected
# (tests/package/contents.sh).
set(CPACK_PACKAGE_CONTACT "The Tetrads developers")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin and the stand-ins for the window's fonts. The
# Wayland plugin is recommended: without it the program runs through X11,
# as on any Wayland desktop with Xwayland.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
