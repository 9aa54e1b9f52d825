# SPDX-License-Identifier: GPL-3.0-or-later
# Where a Windows build finds the DLLs its programs need, to install them
# beside the game (see install.cmake) and, in a build made on Linux, to run
# the tests under Wine.

# Qt's prefix, from where its CMake files were found.
get_filename_component(TAMZELO_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
set(TAMZELO_WINDOWS_DLL_DIRS ${TAMZELO_QT_PREFIX}/bin)
# MinGW's own DLLs (libstdc++, libgcc, winpthread).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    foreach(dll IN ITEMS libstdc++-6.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(dir "${path}" DIRECTORY)
        list(APPEND TAMZELO_WINDOWS_DLL_DIRS ${dir})
    endforeach()
    list(REMOVE_DUPLICATES TAMZELO_WINDOWS_DLL_DIRS)
endif()

# GCC 12 warns falsely of overlapping copies where std::string's operator+
# is inlined (GCC bug 105329), which mingw's libstdc++ inlines more often
# than Linux's: a warning there, not an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-error=restrict)
endif()

if(NOT CMAKE_CROSSCOMPILING OR NOT TAMZELO_BUILD_TESTS)
    return()
endif()

# CTest starts each test program through a runner that finds those DLLs
# and hands Qt's variables on (see wine-run.in). Wine shows the host's root
# folder as drive Z:.
set(TAMZELO_WINEPATH)
foreach(dir IN LISTS TAMZELO_WINDOWS_DLL_DIRS)
    string(REPLACE "/" "\\" windows_dir "Z:${dir}")
    list(APPEND TAMZELO_WINEPATH "${windows_dir}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

# A Wine program takes a second or more to start when many run at once,
# longer than GoogleTest's five seconds for listing a program's tests at
# build time: they are listed when CTest starts instead, one after another.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
