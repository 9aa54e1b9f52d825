# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by the project's CMakeLists.

# Targets of plain C++, with no Qt class in them: none of Qt's code
# generators (moc, uic, rcc), which qt_standard_project_setup() turns on
# for every target, need look at their sources.
function(tamzelo_plain_cxx)
    set_target_properties(${ARGN} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
