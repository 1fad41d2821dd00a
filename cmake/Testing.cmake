# GoogleTest, and how the tests of a cross build are run.
if(NOT BUILD_TESTING)
  return()
endif()

# On Linux, Debian's googletest package gives the sources, built with the
# project for each target (the Windows cross builds included); on Windows, a
# GoogleTest installed where find_package finds it (README: with vcpkg).
if(CMAKE_HOST_WIN32)
  find_package(GTest)
else()
  set(GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
      "GoogleTest sources to build with the project (Debian's googletest package)")
  if(EXISTS "${GTEST_SOURCE_DIR}/CMakeLists.txt")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory("${GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  endif()
endif()
if(NOT TARGET GTest::gtest)
  message(WARNING "GoogleTest was not found, so THE TESTS ARE OFF: only the programs are built. "
                  "On Windows, install it with vcpkg (vcpkg install gtest:x86-windows-static, or "
                  "gtest:x64-windows-static for the 64-bit build) and configure again with "
                  "-DCMAKE_PREFIX_PATH=<vcpkg>/installed/<that triplet>. On Linux, install the googletest package.")
  return()
endif()
include(GoogleTest)

# Tests of a cross build run under Wine, in a prefix that belongs to this
# build tree. A test may name another prefix in its WINEPREFIX environment.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH "Wine prefix the tests run in")
  # 64-bit exes run in a 64-bit prefix, which only the 64-bit Wine makes
  # (Debian keeps it out of the PATH).
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    find_program(WINE_LOADER NAMES wine64 PATHS /usr/lib/wine DOC "The Wine that runs the tests")
  else()
    find_program(WINE_LOADER NAMES wine DOC "The Wine that runs the tests")
  endif()
  configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-exec.in" "${CMAKE_BINARY_DIR}/wine-exec"
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE
                 @ONLY)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-exec")
endif()

# Every case carries labels that say what kind of test it is, so that
# ctest's -L and -LE choose by kind (README lists them). A test executable's
# own labels are its LABELS, by default `window` for one that makes windows
# in-process and `program` for one named *_program_test or *_programs_test,
# which starts the real programs; a build for this machine adds `native` to
# every case. Its cases that match LONG_CASES add `long`, those that match
# SERIAL `colours`, and those run again at another DPI `dpi`.
#
# A list of labels cannot pass through gtest_discover_tests' PROPERTIES, which
# splits it: the cases each call registers are labelled by a script of their
# own, which ctest reads once they are listed.
#   label_discovered_cases(<the call's TEST_LIST> <labels>...)
function(label_discovered_cases cases)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${cases}_labels.cmake")
  file(CONFIGURE OUTPUT "${script}" CONTENT [=[
foreach(test IN LISTS @cases@)
  set_tests_properties("${test}" PROPERTIES LABELS "@ARGN@")
endforeach()
]=] @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# Test executables list their cases when ctest runs, not at build time, so
# that a cross build does not need Wine until the tests are run.
#   add_gtest_executable(<name> <sources>... [LABELS <labels>...] [LONG_CASES <filter>]
#                        [SERIAL <filter>] [PROPERTIES <test properties>...])
# Every case has a timeout, so that a hang fails in minutes; PROPERTIES may
# give a longer one. The cases that match LONG_CASES, a GoogleTest filter, do
# work that Wine makes slow (a full Links menu takes it some 20 s on a quiet
# machine, minutes on a loaded one with two cores), and get a longer timeout.
# The cases that match SERIAL run while no other test does: they change what
# every program of the session sees (the system's colours). The two filters
# name different cases.
#
# The reference pictures a test holds windows to lie in reference/ beside
# its sources (TEST_REFERENCE_DIR, tests/support/reference_image.h), as the
# test executable sees them: Wine shows the build machine's root as drive Z:.
set(TEST_CASE_TIMEOUT 120)
set(LONG_CASE_TIMEOUT 600)
function(add_gtest_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LONG_CASES;SERIAL" "LABELS;PROPERTIES")
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  set(references "${CMAKE_CURRENT_SOURCE_DIR}/reference")
  if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
    set(references "Z:${references}")
  endif()
  target_compile_definitions(${name} PRIVATE "TEST_REFERENCE_DIR=\"${references}\"")

  set(labels ${ARG_LABELS})
  if(NOT WIN32)
    list(PREPEND labels native)
  elseif(NOT labels AND name MATCHES "_programs?_test$")
    set(labels program)
  elseif(NOT labels)
    set(labels window)
  endif()
  set_property(TARGET ${name} PROPERTY TEST_LABELS ${labels})

  set(set_apart "")
  if(ARG_LONG_CASES)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_LONG_CASES}"
                         TEST_LIST ${name}_long_cases PROPERTIES ${ARG_PROPERTIES} TIMEOUT ${LONG_CASE_TIMEOUT})
    label_discovered_cases(${name}_long_cases ${labels} long)
    list(APPEND set_apart "${ARG_LONG_CASES}")
  endif()
  if(ARG_SERIAL)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_SERIAL}"
                         TEST_LIST ${name}_serial_cases
                         PROPERTIES TIMEOUT ${TEST_CASE_TIMEOUT} RUN_SERIAL TRUE ${ARG_PROPERTIES})
    label_discovered_cases(${name}_serial_cases ${labels} colours)
    list(APPEND set_apart "${ARG_SERIAL}")
  endif()
  # The other cases: all of them, or all but those set apart.
  set(others "")
  if(set_apart)
    list(JOIN set_apart ":" set_apart)
    set(others TEST_FILTER "-${set_apart}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${others}
                       TEST_LIST ${name}_cases PROPERTIES TIMEOUT ${TEST_CASE_TIMEOUT} ${ARG_PROPERTIES})
  label_discovered_cases(${name}_cases ${labels})
endfunction()

# Runs the cases of a test executable that match a GoogleTest filter again at
# another DPI, named "<case>@<dpi>dpi", in a prefix of that DPI's own (Wine
# reads the DPI when a process starts; scripts/test prepares 120, 144 and
# 192). The test finds the DPI it should see in TEST_DPI.
#   run_gtests_at_dpi(<test executable> <dpi> <filter>)
function(run_gtests_at_dpi name dpi filter)
  if(NOT WINE_PREFIX)
    return()  # on Windows itself the DPI is the machine's
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       TEST_FILTER "${filter}" TEST_SUFFIX "@${dpi}dpi" TEST_LIST ${name}_at_${dpi}_cases
                       PROPERTIES TIMEOUT ${TEST_CASE_TIMEOUT}
                                  ENVIRONMENT "WINEPREFIX=${WINE_PREFIX}-${dpi}"
                                  ENVIRONMENT_MODIFICATION "TEST_DPI=set:${dpi}")
  get_property(labels TARGET ${name} PROPERTY TEST_LABELS)
  label_discovered_cases(${name}_at_${dpi}_cases ${labels} dpi)
endfunction()

# What a program tells the tests that span every program (tests/programs,
# tests/soak): its window's title, where its menu bar has "About The Author",
# and its main window made in-process. The sources define
# testing_support::ProgramEntry <program>Entry() (tests/support/program_entry.h);
# the table of all programs is made from the list this joins.
#   add_program_entry(<program> <sources>...)
function(add_program_entry program)
  string(TOLOWER "${program}" lower)
  add_library(${lower}_program_entry STATIC ${ARGN})
  target_link_libraries(${lower}_program_entry PUBLIC ${lower}_window test_support)
  set_property(GLOBAL APPEND PROPERTY PROGRAM_ENTRIES ${program})
endfunction()
