# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by the project's CMakeLists.

# Targets of plain C++, with no Qt class in them: none of Qt's code
# generators (moc, uic, rcc), which qt_standard_project_setup() turns on
# for every target, need look at their sources.
function(tamzelo_plain_cxx)
    set_target_properties(${ARGN} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# A GoogleTest program's tests as CTest tests, each under the name GoogleTest
# gives it: a parameterised case by its suite's name generator, so that the
# name can be typed to ctest -R and stays the same from run to run. Without
# NO_PRETTY_VALUES, CMake writes the printed parameter into the name (for a
# struct, its bytes, padding and addresses included).
function(tamzelo_discover_tests target)
    gtest_discover_tests(${target} NO_PRETTY_VALUES ${ARGN})
endfunction()
