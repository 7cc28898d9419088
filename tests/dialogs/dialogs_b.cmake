tavrino_unit_test(NAME dialogs_b_code SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/frames_code_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_code_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/object_code_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/div_code_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_span_code_test.cpp
    LIBS core_dialogs_b)

tavrino_gui_test(NAME dialogs_b_gui SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/frames_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/object_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/div_gui_test.cpp)

tavrino_gui_test(NAME dialogs_b_engine ENGINE SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialogs_b_engine_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/designer/engine_fixture.cpp)
target_include_directories(test_dialogs_b_engine PRIVATE ${PROJECT_SOURCE_DIR}/tests)
