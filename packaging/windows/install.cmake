# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows installation holds beside tamzelo.exe: every DLL it loads
# (Qt's and the compiler's), the Qt plugins it draws and reads its pictures
# with, Qt's Arabic texts, and a qt.conf that points Qt at them. Nothing of it
# is expected on the machine.

set(TAMZELO_QT_PLUGINS
    platforms/qwindows
    styles/qwindowsvistastyle
    imageformats/qsvg
    iconengines/qsvgicon
)
set(plugin_files)
foreach(plugin IN LISTS TAMZELO_QT_PLUGINS)
    get_filename_component(plugin_dir ${plugin} DIRECTORY)
    set(file ${TAMZELO_QT_PREFIX}/plugins/${plugin}.dll)
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_BINDIR}/plugins/${plugin_dir})
    list(APPEND plugin_files ${file})
endforeach()

# The DLLs that the game and those plugins import, as the mingw objdump
# reads them. Windows' own DLLs are not found in these folders and stay out.
install(CODE "
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")
    set(TAMZELO_EXECUTABLE \"$<TARGET_FILE:tamzelo>\")
    set(TAMZELO_PLUGIN_FILES \"${plugin_files}\")
    set(TAMZELO_DLL_DIRS \"${TAMZELO_WINDOWS_DLL_DIRS}\")
    set(TAMZELO_DLL_DESTINATION \"${CMAKE_INSTALL_BINDIR}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/installdlls.cmake\")
")

# Qt's own buttons in Arabic (Debian's translations serve every platform).
install(FILES /usr/share/qt6/translations/qtbase_ar.qm
        DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPlugins = plugins\nTranslations = translations\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION ${CMAKE_INSTALL_BINDIR})

# The game's licence, and that of the fonts it carries (see platform/qt).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION doc)
install(FILES /usr/share/doc/fonts-noto-core/copyright DESTINATION doc RENAME fonts-noto-copyright)
