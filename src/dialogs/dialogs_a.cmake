# Table generator, CSS style generator, link dialog, image and image map dialog.
set(dialogs_a_depends i18n)
foreach(dep dialogs_colors commands)
    if(TARGET core_${dep})
        list(APPEND dialogs_a_depends ${dep})
    endif()
endforeach()
tavrino_core_library(NAME dialogs_a DEPENDS ${dialogs_a_depends} SOURCES
    table_code.cpp
    css_code.cpp
    link_code.cpp
    image_code.cpp)
tavrino_ui_sources(
    table_dialog.h table_dialog.cpp table_commands.cpp
    css_dialog.h css_dialog.cpp css_commands.cpp
    link_dialog.h link_dialog.cpp link_commands.cpp
    image_preview.h image_preview.cpp image_dialog.h image_dialog.cpp image_commands.cpp)
