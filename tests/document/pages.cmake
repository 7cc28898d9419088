tavrino_unit_test(NAME document_pages SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/new_page_templates_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recent_files_test.cpp
    LIBS core_pages)
tavrino_gui_test(NAME document_pages_gui SOURCES ${CMAKE_CURRENT_LIST_DIR}/pages_gui_test.cpp)
