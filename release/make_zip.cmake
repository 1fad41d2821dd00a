# Makes the release zip from what the build tree's install() rules ship,
# and SHA256SUMS beside it. The same sources give the same bytes wherever
# they are built: every entry's times are SOURCE_DATE_EPOCH (from the
# environment, else the last commit's time), the entries come in name order
# with fixed permissions, and the zip's MS-DOS times are written in UTC.
# (libarchive's zip entries also record the files' Unix owner: builds by
# users of another uid differ there.)
#   cmake -DBUILD_DIR=<build tree> -DPACKAGE=<name> -DSOURCE_DIR=<sources> [-DCONFIG=<config>]
#         [-DOUTPUT_DIR=<folder>] -P make_zip.cmake
# gives <build tree>/<name>.zip (or in OUTPUT_DIR), holding the folder <name>.
include("${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake")
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(STATUS "No SOURCE_DATE_EPOCH and no git history: the zip's times are the time it is made")
endif()

if(NOT OUTPUT_DIR)
  set(OUTPUT_DIR "${BUILD_DIR}")
endif()
set(staging "${OUTPUT_DIR}/release-staging")
file(REMOVE_RECURSE "${staging}")
set(config "")
if(CONFIG)
  set(config --config "${CONFIG}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${staging}/${PACKAGE}" ${config}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD_RECURSE "${staging}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Files only, in name order: a folder given to the archiver would be read in
# the file system's own order. Unpacking makes the folder.
file(GLOB_RECURSE entries RELATIVE "${staging}" "${staging}/*")
list(SORT entries)
list(JOIN entries "\n" listed)
file(WRITE "${OUTPUT_DIR}/release-entries.txt" "${listed}\n")

set(zip "${OUTPUT_DIR}/${PACKAGE}.zip")
file(REMOVE "${zip}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC
                        "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip "--files-from=${OUTPUT_DIR}/release-entries.txt"
                WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 "${zip}" digest)
file(WRITE "${OUTPUT_DIR}/SHA256SUMS" "${digest}  ${PACKAGE}.zip\n")
message(STATUS "${zip}, SHA-256 ${digest}")
