tavrino_unit_test(NAME document_pages SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/new_page_templates_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recent_files_test.cpp
    LIBS core_pages)
