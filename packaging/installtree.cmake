# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree into PREFIX, starting from an empty folder so files
# left from an earlier install cannot hide a missing one.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P installtree.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
