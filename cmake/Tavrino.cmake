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

# tavrino_unit_test(NAME <name> SOURCES <files>... LIBS <core libs>...)
# A GoogleTest binary on the text logic only (label unit).
function(tavrino_unit_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    tavrino_existing(sources ${ARG_SOURCES})
    if(NOT sources)
        return()
    endif()
    add_executable(test_${ARG_NAME} ${sources})
    target_link_libraries(test_${ARG_NAME} PRIVATE ${ARG_LIBS} tavrino_test_core GTest::gtest_main)
    add_test(NAME ${ARG_NAME} COMMAND test_${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS unit ENVIRONMENT "${TAVRINO_TEST_ENV}" TIMEOUT 300)
endfunction()

# tavrino_gui_test(NAME <name> SOURCES <files>... [ENGINE])
# A GoogleTest binary with a QApplication, offscreen, linked with the whole UI
# (label gui, or engine when it drives the real browser engine).
function(tavrino_gui_test)
    cmake_parse_arguments(ARG "ENGINE" "NAME" "SOURCES;LIBS" ${ARGN})
    tavrino_existing(sources ${ARG_SOURCES})
    if(NOT sources)
        return()
    endif()
    add_executable(test_${ARG_NAME} ${sources})
    target_link_libraries(test_${ARG_NAME} PRIVATE tavrino_ui tavrino_test_gui ${ARG_LIBS})
    add_test(NAME ${ARG_NAME} COMMAND test_${ARG_NAME})
    if(ARG_ENGINE)
        set(label engine)
    else()
        set(label gui)
    endif()
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS ${label} ENVIRONMENT "${TAVRINO_TEST_ENV}" TIMEOUT 600)
endfunction()
