# Builds the programs and the release zip once more, from a copy of the
# sources in another folder, into a build tree of its own, as a builder
# elsewhere would: in a time zone far from UTC, in another locale and (on a
# Unix host) with a umask that keeps files private. Compares the exes and
# the zip byte for byte with those of BUILD_DIR: neither the folders, nor
# the time, the zone, the locale or the permissions of the build may reach
# them. Only what the zip needs is built; when something differs, the
# second tree is left for a look.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPROGRAMS=a;b -DPACKAGE=name -DGENERATOR=...
#         -DMAKE_PROGRAM=... -DTOOLCHAIN=... -DBUILD_TYPE=... -P reproducible_release.cmake
include("${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake")

set(elsewhere "${BUILD_DIR}/reproduced")
set(sources "${elsewhere}/sources in another folder")
set(build "${elsewhere}/build")
file(REMOVE_RECURSE "${elsewhere}")

# The sources as they are, without git's files and without build trees.
file(RELATIVE_PATH build_in_sources "${SOURCE_DIR}" "${BUILD_DIR}")
string(REGEX REPLACE "/.*" "" build_top "${build_in_sources}")
file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^(\\.git|build|${build_top})$")
    file(COPY "${SOURCE_DIR}/${entry}" DESTINATION "${sources}")
  endif()
endforeach()

# 5 h 45 min east of UTC, in POSIX's spelling, which needs no time zone
# files; the plain C locale, where a build is usually run in a UTF-8 one.
set(elsewhere_run "${CMAKE_COMMAND}" -E env "TZ=<+0545>-05:45" LC_ALL=C LANG=C)
if(CMAKE_HOST_UNIX)
  set(elsewhere_run sh -c "umask 077 && exec \"$@\"" sh ${elsewhere_run})
endif()

set(toolchain "")
if(TOOLCHAIN)
  string(REPLACE "${SOURCE_DIR}/" "${sources}/" toolchain "${TOOLCHAIN}")
  set(toolchain "-DCMAKE_TOOLCHAIN_FILE=${toolchain}")
endif()
execute_process(COMMAND ${elsewhere_run} "${CMAKE_COMMAND}" -S "${sources}" -B "${build}" -G "${GENERATOR}"
                        "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" ${toolchain} "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
                        -DBUILD_TESTING=OFF
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  execute_process(COMMAND ${elsewhere_run} "${CMAKE_COMMAND}" --build "${build}" --target package
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The second build failed:\n${output}")
endif()

set(compared "")
foreach(program IN LISTS PROGRAMS)
  list(APPEND compared "bin/${program}.exe")
endforeach()
list(APPEND compared "${PACKAGE}.zip")
set(differ "")
foreach(file IN LISTS compared)
  file(SHA256 "${BUILD_DIR}/${file}" here)
  file(SHA256 "${build}/${file}" there)
  if(here STREQUAL there)
    message(STATUS "${file}: the same bytes, SHA-256 ${here}")
  else()
    string(APPEND differ "\n  ${file}: ${here} here, ${there} from the other folder")
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "Built again from ${sources}, these differ:${differ}")
endif()
file(REMOVE_RECURSE "${elsewhere}")
