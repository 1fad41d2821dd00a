# Makes the release zip, unpacks it afresh into UNPACKED, and checks that it
# holds exactly the programs, the files they ship beside them, README and
# LICENSE.
#   cmake -DBUILD_DIR=... -DUNPACKED=... -DPROGRAMS=a;b -DFILES=x;y -DPACKAGE=name -P unpack_release.cmake
get_filename_component(cmake_bin "${CMAKE_COMMAND}" DIRECTORY)
execute_process(COMMAND "${cmake_bin}/cpack" -G ZIP WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()

file(REMOVE_RECURSE "${UNPACKED}")
file(ARCHIVE_EXTRACT INPUT "${BUILD_DIR}/${PACKAGE}.zip" DESTINATION "${UNPACKED}")
file(GLOB_RECURSE found RELATIVE "${UNPACKED}" "${UNPACKED}/*")
list(SORT found)

set(expected "${PACKAGE}/LICENSE" "${PACKAGE}/README.md")
foreach(program IN LISTS PROGRAMS)
  list(APPEND expected "${PACKAGE}/${program}.exe")
endforeach()
foreach(file IN LISTS FILES)
  list(APPEND expected "${PACKAGE}/${file}")
endforeach()
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "The zip holds\n  ${found}\nbut should hold\n  ${expected}")
endif()
file(SIZE "${BUILD_DIR}/${PACKAGE}.zip" size)
message(STATUS "${PACKAGE}.zip: ${size} bytes, holding ${found}")
