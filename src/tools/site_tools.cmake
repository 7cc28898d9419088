# Multi-file search and replace, sitemap generator, external tools.
tavrino_core_library(NAME tools DEPENDS i18n document
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/multi_replace.cpp
        ${CMAKE_CURRENT_LIST_DIR}/sitemap_code.cpp
        ${CMAKE_CURRENT_LIST_DIR}/external_tools.cpp
    LIBS ZLIB::ZLIB)

# Windows and handlers (listed only once they exist, so a half-written folder never
# breaks the configure step of the whole tree).
foreach(ui flow_layout files_dialog sitemap_dialog about_box site_tools_commands sitemap_launch)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${ui}.cpp)
        tavrino_ui_sources(${CMAKE_CURRENT_LIST_DIR}/${ui}.cpp)
    endif()
endforeach()
