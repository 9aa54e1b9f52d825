# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time (see install.cmake): copies each DLL that the game and
# its plugins import, directly or through another DLL, from the folders of
# Qt and of the compiler. A DLL of Qt or of the compiler that is not found
# there fails the installation rather than an installed game.
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${TAMZELO_EXECUTABLE}
    MODULES ${TAMZELO_PLUGIN_FILES}
    DIRECTORIES ${TAMZELO_DLL_DIRS}
    RESOLVED_DEPENDENCIES_VAR found
    UNRESOLVED_DEPENDENCIES_VAR missing
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
)
foreach(dll IN LISTS missing)
    if(dll MATCHES "^(qt6|lib)")
        message(FATAL_ERROR "${dll} is needed by the game but is in none of ${TAMZELO_DLL_DIRS}")
    endif()
endforeach()
file(INSTALL ${found} DESTINATION "${CMAKE_INSTALL_PREFIX}/${TAMZELO_DLL_DESTINATION}")
