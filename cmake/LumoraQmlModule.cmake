# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# lumora_qml_module(<target> URI <uri> [QML_FILES <file>...] [SINGLETONS <file>...]
#                   [SOURCES <file>...] [DEPENDS <targets>...])
# One static QML module per UI folder: its views (QML_FILES), its QML singletons
# (SINGLETONS) and the C++ types and helpers it registers (SOURCES).
function(lumora_qml_module target)
  cmake_parse_arguments(ARG "" "URI" "QML_FILES;SINGLETONS;SOURCES;DEPENDS" ${ARGN})
  set_source_files_properties(${ARG_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    QML_FILES ${ARG_QML_FILES} ${ARG_SINGLETONS}
    SOURCES ${ARG_SOURCES}
    DEPENDENCIES QtQuick
  )
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/../..)
  target_link_libraries(${target} PUBLIC Qt6::Quick Qt6::QuickControls2 ${ARG_DEPENDS})
endfunction()
