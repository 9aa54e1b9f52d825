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
# reads them where the build is made with mingw. Windows' own DLLs are not
# found in these folders and stay out.
set(dependency_tool)
if(CMAKE_OBJDUMP AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(dependency_tool "
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")")
endif()
install(CODE "${dependency_tool}
    set(TAMZELO_EXECUTABLE \"$<TARGET_FILE:tamzelo>\")
    set(TAMZELO_PLUGIN_FILES \"${plugin_files}\")
    set(TAMZELO_DLL_DIRS \"${TAMZELO_WINDOWS_DLL_DIRS}\")
    set(TAMZELO_DLL_DESTINATION \"${CMAKE_INSTALL_BINDIR}\")
    set(TAMZELO_LINK_DIR \"${CMAKE_CURRENT_BINARY_DIR}/dll-names\")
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

# The installer made, installing and uninstalling under Wine, and the game
# it installs started on a virtual X screen and closed, in a build made on
# Linux; skipped where Xvfb, openbox or xdotool is missing.
if(TAMZELO_BUILD_TESTS AND CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME packaging.windows_installer
        COMMAND bash ${PROJECT_SOURCE_DIR}/environment/under-window-manager.sh 1024x768
                bash ${CMAKE_CURRENT_LIST_DIR}/checkinstaller.sh ${PROJECT_BINARY_DIR}
                ${CMAKE_CROSSCOMPILING_EMULATOR} ${CMAKE_CURRENT_BINARY_DIR}/installer-check)
    set_tests_properties(packaging.windows_installer PROPERTIES
        LABELS package TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
