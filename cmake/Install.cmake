# Installing Tavrino like a desktop program, under any prefix and with DESTDIR, in the GNU
# layout, and the Debian package made from that installation by CPack:
#
#   bin/tavrino, bin/tavrino-check
#   share/applications/<id>.desktop          the menu entry; opens HTML and XHTML files
#   share/metainfo/<id>.metainfo.xml         what software centres show
#   share/icons/hicolor/<N>x<N>/apps/<id>.png and scalable/apps/<id>.svg
#   share/man/man1/tavrino.1.gz, tavrino-check.1.gz
#   share/doc/tavrino/copyright, changelog.gz
#   share/tavrino/                           where a packager or administrator may put
#                                            files shipped with the program (first-start
#                                            settings); the program looks for it beside bin/
#
# Help pages, page scripts, glyphs and toolbar icons are compiled into the program, so the
# installation depends on no source or build folder and a moved prefix keeps working.
include(GNUInstallDirs)

set(TAVRINO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(tavrino_generated ${PROJECT_BINARY_DIR}/packaging)
set(TAVRINO_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/icons/tavrino.svg)
set(TAVRINO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TAVRINO_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tavrino)

set(CPACK_PACKAGE_CONTACT "The Tavrino developers <developers@tavrino.example>")

# The release date in the form of mail headers, for the package's change log.
function(tavrino_rfc2822_date out iso)
    string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" ok "${iso}")
    if(NOT ok)
        message(FATAL_ERROR "Tavrino: release date ${iso} is not YYYY-MM-DD")
    endif()
    math(EXPR y "${CMAKE_MATCH_1}")
    math(EXPR m "${CMAKE_MATCH_2}")
    math(EXPR d "${CMAKE_MATCH_3}")
    # Days since 1970-01-01 in the proleptic Gregorian calendar (years after 0).
    if(m LESS_EQUAL 2)
        math(EXPR y "${y} - 1")
        math(EXPR mp "${m} + 9")
    else()
        math(EXPR mp "${m} - 3")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    math(EXPR doy "(153 * ${mp} + 2) / 5 + ${d} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR epoch "(${era} * 146097 + ${doe} - 719468) * 86400")
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    string(TIMESTAMP text "%a, %d %b %Y 00:00:00 +0000" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
tavrino_rfc2822_date(TAVRINO_RELEASE_DATE_RFC2822 ${TAVRINO_RELEASE_DATE})

configure_file(${TAVRINO_PACKAGING_DIR}/tavrino.desktop.in ${tavrino_generated}/${TAVRINO_APP_ID}.desktop @ONLY)
configure_file(${TAVRINO_PACKAGING_DIR}/tavrino.metainfo.xml.in
               ${tavrino_generated}/${TAVRINO_APP_ID}.metainfo.xml @ONLY)
configure_file(${TAVRINO_PACKAGING_DIR}/changelog.in ${tavrino_generated}/changelog @ONLY)

# Manual pages and the change log compressed as distributions ship them (no name or time
# stamp in the gzip header, so that two builds give the same bytes).
find_program(TAVRINO_GZIP gzip REQUIRED)
set(tavrino_compressed)
foreach(page tavrino.1 tavrino-check.1)
    configure_file(${TAVRINO_PACKAGING_DIR}/${page}.in ${tavrino_generated}/${page} @ONLY)
endforeach()
foreach(file tavrino.1 tavrino-check.1 changelog)
    add_custom_command(OUTPUT ${tavrino_generated}/${file}.gz
        COMMAND ${TAVRINO_GZIP} -9nkf ${tavrino_generated}/${file}
        DEPENDS ${tavrino_generated}/${file}
        VERBATIM)
    list(APPEND tavrino_compressed ${tavrino_generated}/${file}.gz)
endforeach()

# The icon theme's pictures, drawn from the one SVG icon.
add_executable(tavrino-render-icon ${TAVRINO_PACKAGING_DIR}/render_icon.cpp)
target_link_libraries(tavrino-render-icon PRIVATE Qt6::Gui Qt6::Svg)
set(tavrino_icons)
foreach(size IN LISTS TAVRINO_ICON_SIZES)
    list(APPEND tavrino_icons ${tavrino_generated}/icons/${size}.png)
endforeach()
add_custom_command(OUTPUT ${tavrino_icons}
    COMMAND tavrino-render-icon ${TAVRINO_ICON_SVG} ${tavrino_generated}/icons ${TAVRINO_ICON_SIZES}
    DEPENDS tavrino-render-icon ${TAVRINO_ICON_SVG}
    VERBATIM)
add_custom_target(tavrino-desktop-files ALL DEPENDS ${tavrino_icons} ${tavrino_compressed})

install(FILES ${tavrino_generated}/${TAVRINO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${tavrino_generated}/${TAVRINO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TAVRINO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TAVRINO_APP_ID}.svg)
foreach(size IN LISTS TAVRINO_ICON_SIZES)
    install(FILES ${tavrino_generated}/icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TAVRINO_APP_ID}.png)
endforeach()
install(FILES ${tavrino_generated}/tavrino.1.gz ${tavrino_generated}/tavrino-check.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TAVRINO_PACKAGING_DIR}/copyright ${tavrino_generated}/changelog.gz
        DESTINATION ${TAVRINO_DOC_DIR})

# The programs are made in src/, after this file is read: their rules wait for the end of
# the top folder.
function(tavrino_install_programs)
    install(TARGETS tavrino tavrino-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # Our own libraries, when a build makes them shared ones, go to a private folder that the
    # programs find relative to themselves, so that a moved prefix keeps working.
    get_property(own GLOBAL PROPERTY TAVRINO_CORE_LIBRARIES)
    set(shared)
    foreach(lib IN LISTS own ITEMS tavrino_ui tavrino_core)
        if(TARGET ${lib})
            get_target_property(kind ${lib} TYPE)
            if(kind STREQUAL "SHARED_LIBRARY")
                list(APPEND shared ${lib})
            endif()
        endif()
    endforeach()
    if(shared)
        set(private ${CMAKE_INSTALL_LIBDIR}/tavrino)
        file(RELATIVE_PATH up ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/tavrino)
        install(TARGETS ${shared} LIBRARY DESTINATION ${private} NAMELINK_SKIP)
        set_target_properties(tavrino tavrino-check PROPERTIES INSTALL_RPATH "$ORIGIN/${up}")
        set_target_properties(${shared} PROPERTIES INSTALL_RPATH "$ORIGIN")
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tavrino_install_programs)

# The Debian package: cpack -G DEB in the build folder. Its dependencies come from the
# programs' shared libraries (dpkg-shlibdeps), plus the toolkit's SVG plug-ins, which draw
# the toolbar icons without being linked; the toolkit's own German texts and the icon theme
# the program falls back to are recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrino)
set(CPACK_PACKAGE_VENDOR "The Tavrino developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HTML editor with a source view and a browser view")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tavrino.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, adwaita-icon-theme")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION "Tavrino edits web pages in one window with two views of the same document: a
source editor with syntax highlighting for HTML, CSS, JavaScript and XML, and
the page as a browser engine renders it, where it can also be edited directly.
Its whole user interface is in German and English.
.
Files are saved exactly as they were read (encoding, byte-order mark and line
breaks are kept). The package also holds tavrino-check, which checks or
cleans up pages from the command line without loading any window library.")
include(CPack)
