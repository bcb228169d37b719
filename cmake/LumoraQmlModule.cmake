# lumora_qml_module(<target> URI <uri> [SINGLETONS <file>...] [DEPENDS <targets>...])
# One static QML module per UI folder: every .qml file and every C++ source in the
# folder belongs to it. Files named in SINGLETONS are QML singletons.
function(lumora_qml_module target)
  cmake_parse_arguments(ARG "" "URI" "SINGLETONS;DEPENDS" ${ARGN})
  file(GLOB qml_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.qml)
  file(GLOB cpp_files CONFIGURE_DEPENDS *.cpp *.h)
  foreach(singleton IN LISTS ARG_SINGLETONS)
    set_source_files_properties(${singleton} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endforeach()
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    QML_FILES ${qml_files}
    SOURCES ${cpp_files}
    DEPENDENCIES QtQuick
  )
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/../..)
  target_link_libraries(${target} PUBLIC Qt6::Quick Qt6::QuickControls2 ${ARG_DEPENDS})
endfunction()
