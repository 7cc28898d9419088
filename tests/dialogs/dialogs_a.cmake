tavrino_unit_test(NAME dialogs_a_code
    SOURCES table_code_test.cpp css_code_test.cpp link_code_test.cpp image_code_test.cpp
    LIBS core_dialogs_a)
tavrino_gui_test(NAME dialogs_a_gui SOURCES dialogs_a_gui_test.cpp)
