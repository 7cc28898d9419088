# cmake -DSOURCE_DIR=<src> [-DSTAMP=<file>] -P CheckIncludes.cmake
#
# The folders of src/ stand on each other in one direction: app/ is the top of the program
# (main, the window, the place that makes the controllers, the action table) and nothing
# below it may include it, or the folders form a cycle again. Inside designer/ the parts
# stand on each other the same way under the Designer that owns them: no file but the
# Designer's own includes designer/designer.h. Stops with every offending line; writes
# STAMP when all is well.
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckIncludes: SOURCE_DIR not given")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(offences)
# Notes every line of the file rel that includes a path matching target, and why it may not.
function(forbid_include rel target why)
    file(STRINGS "${SOURCE_DIR}/${rel}" found REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${target}")
    foreach(line IN LISTS found)
        string(STRIP "${line}" line)
        list(APPEND offences "  ${rel}: ${line}  (${why})")
    endforeach()
    set(offences "${offences}" PARENT_SCOPE)
endfunction()
foreach(rel IN LISTS sources)
    if(NOT rel MATCHES "^app/")
        forbid_include("${rel}" "app/" "only app/ may include app/, the top of the program")
    endif()
    if(NOT rel MATCHES "^designer/designer\\.(h|cpp)$")
        forbid_include("${rel}" "designer/designer\\.h[\">]" "no part includes the Designer that owns the parts")
    endif()
endforeach()
if(offences)
    list(JOIN offences "\n" text)
    message(FATAL_ERROR "Includes against the direction the code stands in:\n${text}")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
