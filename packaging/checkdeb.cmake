# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, unpacks it into a scratch root (never onto the
# machine) and starts the game found there on the offscreen platform: it
# must still be running when it is stopped after three seconds. SCRATCH is
# removed afterwards, whatever the outcome.
#   cmake -DBUILD_DIR=... -DCPACK=... -DSCRATCH=... -DBINDIR=bin -DDATADIR=share
#         -DAPP_ID=... -P checkdeb.cmake
set(root "${SCRATCH}/root")

function(fail text)
    file(REMOVE_RECURSE "${SCRATCH}")
    message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

# The package goes to the scratch folder, not the build tree.
execute_process(
    COMMAND "${CPACK}" -G DEB --config CPackConfig.cmake -B "${SCRATCH}/out"
    WORKING_DIRECTORY "${BUILD_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    # cpack first brings the build up to date; say why that failed before
    # the scratch folder and its log go.
    file(GLOB_RECURSE logs "${SCRATCH}/out/*Output.log")
    set(text "")
    foreach(log IN LISTS logs)
        file(READ "${log}" content)
        string(APPEND text "\n${log}:\n${content}")
    endforeach()
    fail("cpack -G DEB failed: ${result}${text}")
endif()
file(GLOB debs "${SCRATCH}/out/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    fail("expected one .deb, found: ${debs}")
endif()

execute_process(
    COMMAND dpkg-deb --field "${debs}" Package Section Depends
    OUTPUT_VARIABLE fields
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    fail("dpkg-deb cannot read ${debs}")
endif()
message(STATUS "Package fields:\n${fields}")
if(NOT fields MATCHES "Package: tamzelo\n" OR NOT fields MATCHES "Section: games\n")
    fail("wrong package name or section")
endif()
# dpkg-shlibdeps adds the libraries the game links; without them the package
# would install on a machine that cannot run it. The sound goes to the
# sound server's client library, or through the multimedia module where the
# build has no such client.
if(NOT fields MATCHES "libqt6widgets6" OR NOT fields MATCHES "libqt6svg6")
    fail("the package does not depend on the Qt libraries the game uses")
endif()
if(NOT fields MATCHES "libpulse0" AND NOT fields MATCHES "libqt6multimedia6")
    fail("the package does not depend on the library the game plays its sound through")
endif()

execute_process(COMMAND dpkg -x "${debs}" "${root}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    fail("dpkg -x failed: ${result}")
endif()
set(game "${root}/usr/${BINDIR}/tamzelo")
set(share "${root}/usr/${DATADIR}")
foreach(file "${game}" "${share}/applications/${APP_ID}.desktop"
        "${share}/metainfo/${APP_ID}.metainfo.xml"
        "${share}/icons/hicolor/scalable/apps/${APP_ID}.svg")
    if(NOT EXISTS "${file}")
        fail("the package lacks ${file}")
    endif()
endforeach()

# No display and no sound server are needed: the offscreen platform draws
# into memory, and the game goes on silently when no audio output opens.
# The display variables go, so a developer's desktop never gets a window.
set(ENV{QT_QPA_PLATFORM} offscreen)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
# CMake stops the game when the timeout is reached; stopping earlier means it
# quit or crashed on its own.
execute_process(
    COMMAND "${game}"
    WORKING_DIRECTORY "${SCRATCH}"
    TIMEOUT 3
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result MATCHES "timeout")
    fail("the installed game stopped by itself (${result}):\n${output}")
endif()
message(STATUS "The installed game ran until it was stopped.")
file(REMOVE_RECURSE "${SCRATCH}")
