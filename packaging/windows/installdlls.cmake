# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time (see install.cmake): copies each DLL that the game and
# its plugins import, directly or through another DLL, from the folders of
# Qt and of the compiler. A DLL of Qt or of the compiler that is not found
# there fails the installation rather than an installed game.

# CMake looks the imported names up in lower case, as Windows matches them;
# on a host whose file names have a case, it looks in a folder of links
# named so.
set(search_dirs ${TAMZELO_DLL_DIRS})
if(NOT CMAKE_HOST_WIN32)
    file(REMOVE_RECURSE "${TAMZELO_LINK_DIR}")
    file(MAKE_DIRECTORY "${TAMZELO_LINK_DIR}")
    foreach(dir IN LISTS TAMZELO_DLL_DIRS)
        file(GLOB dlls "${dir}/*.dll")
        foreach(dll IN LISTS dlls)
            get_filename_component(name "${dll}" NAME)
            string(TOLOWER "${name}" name)
            # The first folder that has a DLL is where Windows would find it.
            if(NOT EXISTS "${TAMZELO_LINK_DIR}/${name}")
                file(CREATE_LINK "${dll}" "${TAMZELO_LINK_DIR}/${name}" SYMBOLIC)
            endif()
        endforeach()
    endforeach()
    set(search_dirs "${TAMZELO_LINK_DIR}")
endif()

file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${TAMZELO_EXECUTABLE}
    MODULES ${TAMZELO_PLUGIN_FILES}
    DIRECTORIES ${search_dirs}
    RESOLVED_DEPENDENCIES_VAR found
    UNRESOLVED_DEPENDENCIES_VAR missing
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
)
foreach(dll IN LISTS missing)
    if(dll MATCHES "^(qt6|lib)")
        message(FATAL_ERROR "${dll} is needed by the game but is in none of ${TAMZELO_DLL_DIRS}")
    endif()
endforeach()
foreach(dll IN LISTS found)
    # The DLL itself, under its own name.
    file(REAL_PATH "${dll}" dll)
    file(INSTALL "${dll}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${TAMZELO_DLL_DESTINATION}")
endforeach()
