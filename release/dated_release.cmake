# Makes the release zip as a builder elsewhere would, with a
# SOURCE_DATE_EPOCH of their own, in a time zone far from UTC and (on a
# Unix host) with a umask that keeps files private, and reads what the zip
# says of each entry: exactly the files the release ships, in name order,
# no folder among them; each dated as the epoch gives, in its MS-DOS time
# (what Windows shows, in UTC) and its extended timestamp; each readable by
# all. The zip goes to a folder of its own in the build tree.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... [-DCONFIG=...] -DPROGRAMS=a;b -DFILES=x;y -DPACKAGE=name
#         -P dated_release.cmake
include("${CMAKE_CURRENT_LIST_DIR}/zip_entries.cmake")

# 2023-11-14 22:13:20 UTC; an even second, which MS-DOS times can hold.
set(epoch 1700000000)
set(epoch_date "2023-11-14")
set(epoch_time "22:13:20")
# 5 h 45 min east of UTC, in POSIX's spelling, which needs no time zone files.
set(far_zone "<+0545>-05:45")

set(output "${BUILD_DIR}/release-dated")
file(REMOVE_RECURSE "${output}")
file(MAKE_DIRECTORY "${output}")
set(make_zip "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${epoch}" "TZ=${far_zone}"
             "${CMAKE_COMMAND}" -DBUILD_DIR=${BUILD_DIR} -DSOURCE_DIR=${SOURCE_DIR} -DPACKAGE=${PACKAGE}
             -DCONFIG=${CONFIG} -DOUTPUT_DIR=${output} -P "${CMAKE_CURRENT_LIST_DIR}/make_zip.cmake")
if(CMAKE_HOST_UNIX)
  set(make_zip sh -c "umask 077 && exec \"$@\"" sh ${make_zip})
endif()
execute_process(COMMAND ${make_zip} RESULT_VARIABLE result OUTPUT_VARIABLE made ERROR_VARIABLE made)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The zip could not be made:\n${made}")
endif()

set(names "${PACKAGE}/LICENSE.txt" "${PACKAGE}/README.txt")
foreach(program IN LISTS PROGRAMS)
  list(APPEND names "${PACKAGE}/${program}.exe")
endforeach()
foreach(file IN LISTS FILES)
  list(APPEND names "${PACKAGE}/${file}")
endforeach()
list(SORT names)
set(expected "")
foreach(name IN LISTS names)
  list(APPEND expected "${name}|${epoch_date}|${epoch_time}|${epoch}|100644")
endforeach()

read_zip_entries("${output}/${PACKAGE}.zip" entries)
if(NOT entries STREQUAL expected)
  list(JOIN entries "\n  " found)
  list(JOIN expected "\n  " wanted)
  message(FATAL_ERROR "The zip made with SOURCE_DATE_EPOCH=${epoch} in the time zone ${far_zone} lists "
                      "(name|MS-DOS date|time|Unix time|mode)\n  ${found}\nbut should list\n  ${wanted}")
endif()
message(STATUS "${PACKAGE}.zip made elsewhere: its entries in name order, each dated ${epoch_date} ${epoch_time} UTC")
file(REMOVE_RECURSE "${output}")
