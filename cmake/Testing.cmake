# GoogleTest, and how the tests of a cross build are run.
if(NOT BUILD_TESTING)
  return()
endif()

set(GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
    "GoogleTest sources to build with the project (Debian's googletest package)")
if(EXISTS "${GTEST_SOURCE_DIR}/CMakeLists.txt")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory("${GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest)
endif()
if(NOT TARGET GTest::gtest)
  message(WARNING "GoogleTest not found: the tests are not built")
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

# Test executables list their cases when ctest runs, not at build time, so
# that a cross build does not need Wine until the tests are run.
#   add_gtest_executable(<name> <sources>... [SERIAL <filter>] [PROPERTIES <test properties>...])
# Every case has a timeout, so that a hang fails in minutes; PROPERTIES may
# give a longer one. The cases that match the GoogleTest filter SERIAL run
# while no other test does: they change what every program of the session
# sees (the system's colours).
set(TEST_CASE_TIMEOUT 120)
function(add_gtest_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "SERIAL" "PROPERTIES")
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  if(ARG_SERIAL)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_SERIAL}"
                         PROPERTIES TIMEOUT ${TEST_CASE_TIMEOUT} ${ARG_PROPERTIES})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_SERIAL}"
                         PROPERTIES TIMEOUT ${TEST_CASE_TIMEOUT} RUN_SERIAL TRUE ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT ${TEST_CASE_TIMEOUT} ${ARG_PROPERTIES})
  endif()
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
                       TEST_FILTER "${filter}" TEST_SUFFIX "@${dpi}dpi"
                       PROPERTIES TIMEOUT ${TEST_CASE_TIMEOUT}
                                  ENVIRONMENT "WINEPREFIX=${WINE_PREFIX}-${dpi}"
                                  ENVIRONMENT_MODIFICATION "TEST_DPI=set:${dpi}")
endfunction()
