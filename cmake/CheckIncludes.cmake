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
set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<]")
set(offences)
foreach(rel IN LISTS sources)
    set(lines)
    if(NOT rel MATCHES "^app/")
        file(STRINGS "${SOURCE_DIR}/${rel}" found REGEX "${include_line}app/")
        foreach(line IN LISTS found)
            string(STRIP "${line}" line)
            list(APPEND offences "  ${rel}: ${line}  (only app/ may include app/, the top of the program)")
        endforeach()
    endif()
    if(NOT rel MATCHES "^designer/designer\\.(h|cpp)$")
        file(STRINGS "${SOURCE_DIR}/${rel}" found REGEX "${include_line}designer/designer\\.h[\">]")
        foreach(line IN LISTS found)
            string(STRIP "${line}" line)
            list(APPEND offences "  ${rel}: ${line}  (no part includes the Designer that owns the parts)")
        endforeach()
    endif()
endforeach()
if(offences)
    list(JOIN offences "\n" text)
    message(FATAL_ERROR "Includes against the direction the code stands in:\n${text}")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
