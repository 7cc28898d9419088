# Helpers for the source folders and the tests.
#
# Every source folder keeps its text logic (QtCore only) in one or more static
# libraries made with tavrino_core_library(), and its windows, dialogs and
# handlers in the one UI object library, listed with tavrino_ui_sources().
# Small per-folder core libraries let a folder's unit tests build and run
# without the rest of the program.

# tavrino_core_library(NAME <name> [DEPENDS <core names>...] SOURCES <files>...)
# makes the static library core_<name>.
# Source lists resolved to absolute paths; a listed file that is missing stops the
# configuration with its name.
function(tavrino_existing out)
    set(found)
    foreach(f IN LISTS ARGN)
        if(IS_ABSOLUTE "${f}")
            set(path "${f}")
        else()
            set(path "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
        endif()
        if(EXISTS "${path}")
            list(APPEND found "${path}")
        else()
            message(FATAL_ERROR "Tavrino: listed source ${path} does not exist")
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Nearly all the build time of a source file goes into parsing Qt's headers, so every
# library and test program uses precompiled ones. Only headers from outside the project
# go in, or a change to one would rebuild everything. A precompiled header serves a
# target only where each macro it was made with is defined the same way; where it cannot
# be used the build is only slower, never wrong, and -Winvalid-pch says so.
set(TAVRINO_PRECOMPILED_CORE
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
    <QRegularExpression> <QString> <QStringList> <QStringView> <QUrl> <QVariant>
    <functional> <map> <memory> <optional> <vector>)
set(TAVRINO_PRECOMPILED_WIDGETS
    <QAction> <QApplication> <QCheckBox> <QClipboard> <QColor> <QComboBox> <QDialog>
    <QGridLayout> <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget>
    <QMainWindow> <QMenu> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton>
    <QRadioButton> <QScreen> <QStatusBar> <QStyle> <QTabWidget> <QTimer> <QToolBar>
    <QToolButton> <QVBoxLayout> <QWidget>)

# tavrino_skip_pch_for_moc(<target>): the file that gathers a target's moc output is
# empty in most libraries and all tests; loading precompiled headers costs more there.
function(tavrino_skip_pch_for_moc target)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The text libraries share one precompiled header, made here with no macro of their own.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled_core.cpp
     CONTENT "// Makes the precompiled headers the text libraries share.\n")
add_library(tavrino_precompiled_core STATIC ${PROJECT_BINARY_DIR}/precompiled_core.cpp)
target_link_libraries(tavrino_precompiled_core PRIVATE Qt6::Core)
target_compile_options(tavrino_precompiled_core PRIVATE -Winvalid-pch)
target_precompile_headers(tavrino_precompiled_core PRIVATE ${TAVRINO_PRECOMPILED_CORE})

function(tavrino_core_library)
    cmake_parse_arguments(ARG "" "NAME" "DEPENDS;SOURCES;LIBS" ${ARGN})
    tavrino_existing(sources ${ARG_SOURCES})
    add_library(core_${ARG_NAME} STATIC ${sources})
    target_include_directories(core_${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(core_${ARG_NAME} PUBLIC Qt6::Core ${ARG_LIBS})
    foreach(dep IN LISTS ARG_DEPENDS)
        target_link_libraries(core_${ARG_NAME} PUBLIC core_${dep})
    endforeach()
    target_compile_definitions(core_${ARG_NAME} PRIVATE
        TAVRINO_SETTINGS_KEY="${TAVRINO_SETTINGS_KEY}"
        TAVRINO_UPDATER_PROGRAM="${TAVRINO_UPDATER_PROGRAM}")
    target_compile_options(core_${ARG_NAME} PRIVATE -Winvalid-pch)
    target_precompile_headers(core_${ARG_NAME} REUSE_FROM tavrino_precompiled_core)
    tavrino_skip_pch_for_moc(core_${ARG_NAME})
    add_dependencies(core_${ARG_NAME} tavrino_include_rules)
    set_property(GLOBAL APPEND PROPERTY TAVRINO_CORE_LIBRARIES core_${ARG_NAME})
endfunction()

# tavrino_ui_sources(<files>...): adds files (relative to the calling folder) to tavrino_ui.
function(tavrino_ui_sources)
    tavrino_existing(sources ${ARGN})
    set_property(GLOBAL APPEND PROPERTY TAVRINO_UI_SOURCES ${sources})
endfunction()

set(TAVRINO_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "QTWEBENGINE_DISABLE_SANDBOX=1"
    "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox --disable-background-networking --disable-component-update"
    "TAVRINO_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")

# The tests of one folder are built into one program per kind, tests_<folder>_<kind>
# (unit, gui, engine), so that shared headers, fixtures and the link are paid once per
# folder instead of once per test. Each tavrino_unit_test()/tavrino_gui_test() call
# still registers its own CTest test under its own name and label, which runs the
# folder's program on the listed files only (--sources, see tests/support/test_selection.h),
# in its own process as before. `cmake --build . --target test_<name>` builds the
# program a test runs in.

# tavrino_test_program(<kind> <name> <sources> <libs>): adds the sources and libraries to
# the folder's program of this kind (made on first use) and registers the test.
function(tavrino_test_program kind name sources libs)
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    set(program tests_${folder}_${kind})
    if(NOT TARGET ${program})
        add_executable(${program})
        tavrino_skip_pch_for_moc(${program})
        if(kind STREQUAL "unit")
            target_link_libraries(${program} PRIVATE tavrino_test_main)
            target_precompile_headers(${program} REUSE_FROM tavrino_test_core)
        else()
            target_link_libraries(${program} PRIVATE tavrino_test_gui Qt6::Test)
            target_precompile_headers(${program} REUSE_FROM tavrino_test_gui)
        endif()
    endif()
    target_sources(${program} PRIVATE ${sources})
    target_link_libraries(${program} PRIVATE ${libs})
    add_custom_target(test_${name})
    add_dependencies(test_${name} ${program})

    set(listed)
    foreach(f IN LISTS sources)
        file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${f}")
        list(APPEND listed "${rel}")
    endforeach()
    list(JOIN listed "," listed)
    add_test(NAME ${name} COMMAND ${program} --sources=${listed})
    if(kind STREQUAL "unit")
        set(timeout 300)
    else()
        set(timeout 600)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS ${kind} ENVIRONMENT "${TAVRINO_TEST_ENV}" TIMEOUT ${timeout})
endfunction()

# tavrino_unit_test(NAME <name> SOURCES <files>... LIBS <core libs>...)
# GoogleTest cases on the text logic only (label unit).
function(tavrino_unit_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    tavrino_existing(sources ${ARG_SOURCES})
    if(sources)
        tavrino_test_program(unit ${ARG_NAME} "${sources}" "${ARG_LIBS}")
    endif()
endfunction()

# tavrino_gui_test(NAME <name> SOURCES <files>... [ENGINE] [LIBS <libs>...])
# GoogleTest cases with a QApplication, offscreen, linked with the whole UI (label gui, or
# engine when they drive the real browser engine; those get the engine fixture).
function(tavrino_gui_test)
    cmake_parse_arguments(ARG "ENGINE" "NAME" "SOURCES;LIBS" ${ARGN})
    tavrino_existing(sources ${ARG_SOURCES})
    if(NOT sources)
        return()
    endif()
    if(ARG_ENGINE)
        tavrino_test_program(engine ${ARG_NAME} "${sources}" "tavrino_test_engine;${ARG_LIBS}")
    else()
        tavrino_test_program(gui ${ARG_NAME} "${sources}" "${ARG_LIBS}")
    endif()
endfunction()
