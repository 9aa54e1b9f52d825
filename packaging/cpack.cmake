# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of the game, made by CPack from the install rules:
#   cpack -G DEB        (in the build folder)
set(CPACK_PACKAGE_NAME tamzelo)
set(CPACK_PACKAGE_VENDOR "The Tamzelo Oskeno authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player arithmetic race for children")
# Debian shows the description as written, so its lines are kept short.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tamzelo Oskeno is an arithmetic race for two children at one computer.\n"
    "Each contestant types a name, then they take turns answering addition,\n"
    "subtraction, multiplication or division questions. A right answer\n"
    "drives the contestant's bus forward, a wrong one drives it back, and\n"
    "the first bus past the finish line is cheered by name.\n"
    "\n"
    "The game speaks Arabic and reads from right to left.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The game carries debug information in RelWithDebInfo builds; the package
# need not.
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/;/build[^/]*/;/shots/")

if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
elseif(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/nsis.cmake)
endif()
set(TAMZELO_PACKAGE_MAINTAINER "The Tamzelo Oskeno authors <maintainers@tamzelo.invalid>"
    CACHE STRING "Maintainer line of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAMZELO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps finds the libraries the game links. What it cannot see: the
# Arabic fonts the screens are drawn with, the sound server's client library
# where the game loads it itself when the sound is set up, and the Arabic
# texts of Qt's own message box buttons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core")
if(TARGET tamzelo_cues_server)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libpulse0")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
