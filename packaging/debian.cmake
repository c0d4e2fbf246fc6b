# The Debian package: `cpack -G DEB` in the build tree makes vorlane_<version>_<arch>.deb from
# the install rules; its dependencies come from the programs' shared libraries.
set(CPACK_PACKAGE_NAME vorlane)
set(CPACK_PACKAGE_VENDOR "Vorlane")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Single-player FreeCell with hints and whole answers")
set(CPACK_PACKAGE_CONTACT "Vorlane developers <dev@vorlane.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The texts are drawn with these fonts; nothing else finds them by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Single-player FreeCell with hints and whole answers\n Exact FreeCell rules, a fast built-in solver for hints and answers, prepared\n deals in five levels, the classic numbered deals, a ladder of 15000 stages\n and saved games, in Chinese and English.")
# The build's debugging data stays in the build tree.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
