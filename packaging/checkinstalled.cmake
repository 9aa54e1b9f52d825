# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the installed tree in PREFIX: the game, its desktop entry and
# AppStream file under the shared id, and every icon size at the size its
# folder names.
#   cmake -DPREFIX=... -DBINDIR=bin -DDATADIR=share -DAPP_ID=... -DVERSION=...
#         -DICON_SIZES=16;24;... -P checkinstalled.cmake

set(faults)
macro(fault text)
    list(APPEND faults "${text}")
endmacro()

set(desktop "${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop")
set(metainfo "${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
set(icons "${PREFIX}/${DATADIR}/icons/hicolor")

if(NOT EXISTS "${PREFIX}/${BINDIR}/tamzelo"
   OR IS_DIRECTORY "${PREFIX}/${BINDIR}/tamzelo")
    fault("the game is not installed as ${BINDIR}/tamzelo")
endif()
if(NOT EXISTS "${icons}/scalable/apps/${APP_ID}.svg")
    fault("no scalable icon ${APP_ID}.svg")
endif()

foreach(size IN LISTS ICON_SIZES)
    set(png "${icons}/${size}x${size}/apps/${APP_ID}.png")
    if(NOT EXISTS "${png}")
        fault("no ${size}x${size} icon")
        continue()
    endif()
    # A PNG's header holds its width and height as 32-bit big-endian numbers
    # from byte 16 on.
    file(READ "${png}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        fault("the ${size}x${size} icon is ${width}x${height}")
    endif()
endforeach()

if(EXISTS "${desktop}")
    file(STRINGS "${desktop}" exec REGEX "^Exec=")
    file(STRINGS "${desktop}" icon REGEX "^Icon=")
    if(NOT exec STREQUAL "Exec=tamzelo")
        fault("the desktop entry does not start tamzelo: ${exec}")
    endif()
    if(NOT icon STREQUAL "Icon=${APP_ID}")
        fault("the desktop entry names another icon: ${icon}")
    endif()
else()
    fault("no desktop entry ${APP_ID}.desktop")
endif()

if(EXISTS "${metainfo}")
    file(READ "${metainfo}" xml)
    foreach(part
            "<id>${APP_ID}</id>"
            "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
            "<binary>tamzelo</binary>"
            "<release version=\"${VERSION}\"")
        string(FIND "${xml}" "${part}" at)
        if(at EQUAL -1)
            fault("the AppStream file lacks ${part}")
        endif()
    endforeach()
else()
    fault("no AppStream file ${APP_ID}.metainfo.xml")
endif()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "The installed tree in ${PREFIX} is wrong:\n  ${text}")
endif()
