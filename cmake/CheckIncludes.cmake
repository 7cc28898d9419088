# cmake -DSOURCE_DIR=<src> [-DSTAMP=<file>] -P CheckIncludes.cmake
#
# The folders of src/ stand on each other in one direction: app/ is the top of the program
# (main, the window, the place that makes the controllers, the action table) and nothing
# below it may include it, or the folders form a cycle again. Stops with every offending
# line; writes STAMP when all is well.
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckIncludes: SOURCE_DIR not given")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(offences)
foreach(rel IN LISTS sources)
    if(rel MATCHES "^app/")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]app/")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        list(APPEND offences "  ${rel}: ${line}")
    endforeach()
endforeach()
if(offences)
    list(JOIN offences "\n" text)
    message(FATAL_ERROR "Only app/ may include app/ (the top of the program):\n${text}")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
