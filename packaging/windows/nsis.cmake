# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer, made by CPack with NSIS: cpack -G NSIS (in the
# build folder). A 64-bit installer, so that it installs among the 64-bit
# programs where the 64-bit game belongs; Debian's makensis makes 32-bit
# ones unless told.
set(CPACK_GENERATOR NSIS)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tamzelo Oskeno")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Tamzelo Oskeno")
set(CPACK_NSIS_PACKAGE_NAME "Tamzelo Oskeno")
set(CPACK_NSIS_DISPLAY_NAME "Tamzelo Oskeno")
# The Start menu entry, and the icon of the installer and of the entry in
# the list of installed programs.
set(CPACK_PACKAGE_EXECUTABLES tamzelo "Tamzelo Oskeno")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/tamzelo.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/packaging/windows/tamzelo.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\tamzelo.exe")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
