# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 compilers. The
# posix flavour is the one with std::thread and std::mutex, which Qt needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAMZELO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAMZELO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAMZELO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAMZELO_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${TAMZELO_MINGW_TRIPLE}-objdump)

# Libraries and headers come from the mingw sysroot and from the prefixes on
# CMAKE_PREFIX_PATH (the cross-built Qt); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TAMZELO_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
