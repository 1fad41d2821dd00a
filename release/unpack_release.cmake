# Makes the release zip (make_zip.cmake), unpacks it afresh into UNPACKED,
# and checks that it holds exactly the programs, the files they ship beside
# them, README.txt and LICENSE.txt, the last two with CR LF line ends, and
# that SHA256SUMS beside it gives its digest.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... [-DCONFIG=...] -DUNPACKED=... -DPROGRAMS=a;b -DFILES=x;y
#         -DPACKAGE=name -P unpack_release.cmake
include("${CMAKE_CURRENT_LIST_DIR}/make_zip.cmake")

file(REMOVE_RECURSE "${UNPACKED}")
file(ARCHIVE_EXTRACT INPUT "${BUILD_DIR}/${PACKAGE}.zip" DESTINATION "${UNPACKED}")
file(GLOB_RECURSE found RELATIVE "${UNPACKED}" "${UNPACKED}/*")
list(SORT found)

set(expected "${PACKAGE}/LICENSE.txt" "${PACKAGE}/README.txt")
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

# Read as bytes, "xx " each (file(READ) as text drops CRs); with the CR LF
# pairs taken out, no CR or LF may be left.
foreach(text README.txt LICENSE.txt)
  file(READ "${UNPACKED}/${PACKAGE}/${text}" hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(REPLACE "0d 0a " "" others "${bytes}")
  if(NOT bytes MATCHES "0d 0a $" OR others MATCHES "(^| )0[ad] ")
    message(FATAL_ERROR "${text} in the zip has a line that does not end in CR LF")
  endif()
endforeach()

file(SHA256 "${BUILD_DIR}/${PACKAGE}.zip" digest)
file(READ "${BUILD_DIR}/SHA256SUMS" sums)
if(NOT sums STREQUAL "${digest}  ${PACKAGE}.zip\n")
  message(FATAL_ERROR "SHA256SUMS says\n  ${sums}but the zip's SHA-256 is ${digest}")
endif()
file(SIZE "${BUILD_DIR}/${PACKAGE}.zip" size)
message(STATUS "${PACKAGE}.zip: ${size} bytes, holding ${found}")
