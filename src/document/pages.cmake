# New-page templates and the recent-files list.
tavrino_core_library(NAME pages DEPENDS document SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/new_page_templates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recent_files.cpp)
tavrino_ui_sources(
    ${CMAKE_CURRENT_LIST_DIR}/new_page_templates_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recent_files_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sel_page_dialog.cpp)
