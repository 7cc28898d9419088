# Frames, forms, objects, block style, special characters, document types, and the
# font and span commands of the toolbar.
set(_dialogs_b_deps i18n)
foreach(_dep dialogs_colors dialogs_a commands)
    if(TARGET core_${_dep})
        list(APPEND _dialogs_b_deps ${_dep})
    endif()
endforeach()

tavrino_core_library(NAME dialogs_b DEPENDS ${_dialogs_b_deps} SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/frames_code.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_code.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input_code.cpp
    ${CMAKE_CURRENT_LIST_DIR}/object_code.cpp
    ${CMAKE_CURRENT_LIST_DIR}/div_code.cpp
    ${CMAKE_CURRENT_LIST_DIR}/special_code.cpp
    ${CMAKE_CURRENT_LIST_DIR}/doctype_code.cpp
    ${PROJECT_SOURCE_DIR}/src/commands/font_span_code.cpp)

tavrino_ui_sources(
    ${CMAKE_CURRENT_LIST_DIR}/frames_dialog.h ${CMAKE_CURRENT_LIST_DIR}/frames_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frames_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_dialog.h ${CMAKE_CURRENT_LIST_DIR}/form_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input_dialog.h ${CMAKE_CURRENT_LIST_DIR}/input_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/object_dialog.h ${CMAKE_CURRENT_LIST_DIR}/object_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/object_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/div_dialog.h ${CMAKE_CURRENT_LIST_DIR}/div_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/special_dialog.h ${CMAKE_CURRENT_LIST_DIR}/special_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/doctype_dialog.h ${CMAKE_CURRENT_LIST_DIR}/doctype_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frage_dialog.h ${CMAKE_CURRENT_LIST_DIR}/frage_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/div_commands.cpp
    ${PROJECT_SOURCE_DIR}/src/commands/font_span_commands.h
    ${PROJECT_SOURCE_DIR}/src/commands/font_span_commands.cpp)
