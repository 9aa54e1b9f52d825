# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the Windows icon afresh and compares it with the committed one, so
# a changed icon.svg cannot leave Windows builds with the old picture.
#   cmake -DRENDER=... -DSVG=... -DSMALL_SVG=... -DCOMMITTED=... -DOUT=... -DSIZES=... -P checkwindowsicon.cmake
execute_process(COMMAND "${RENDER}" ico "${SVG}" "${SMALL_SVG}" "${OUT}" ${SIZES}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tamzelo-iconrender failed: ${result}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${COMMITTED}" "${OUT}"
    RESULT_VARIABLE differ)
file(REMOVE "${OUT}")
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${COMMITTED} does not match the SVG icon; "
        "remake it with: cmake --build <build> --target tamzelo-windows-icon")
endif()
