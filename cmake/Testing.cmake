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

# Tests of a cross build run under Wine, each in a session of its own: an X
# server, a wineserver and a prefix (hard links to the build tree's template)
# that no other test uses while it runs, so that tests run side by side and a
# test that changes what a whole session shares (the system's colours, the
# pointer, the foreground window) keeps it to itself. The fixture
# wine_sessions starts them before the first Wine test and stops them after
# the last; ctest hands each test a session through the resource file
# wine-sessions.json, which the test presets name. A test run
# at another DPI gets a session of that DPI, whose prefix says so.
if(CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_HOST_UNIX)
  # 64-bit exes run in a 64-bit prefix, which only the 64-bit Wine makes
  # (Debian keeps it out of the PATH).
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    find_program(WINE_LOADER NAMES wine64 PATHS /usr/lib/wine DOC "The Wine that runs the tests")
  else()
    find_program(WINE_LOADER NAMES wine DOC "The Wine that runs the tests")
  endif()
  set(WINE_SESSIONS "" CACHE STRING
      "How many Wine tests run side by side (empty: from the cores and the memory free at each configure)")
  set(wine_sessions "${WINE_SESSIONS}")
  if(NOT wine_sessions)
    # A session holds about 0.25 GB resident (its X server 70 MB, Wine's
    # processes 150 MB, as measured); 0.64 GB leaves room for the test in it
    # and the heavier ones. nproc, unlike CMake's count of the cores, sees a
    # taskset.
    execute_process(COMMAND nproc OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed OR NOT cores)
      cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
    endif()
    cmake_host_system_information(RESULT free_mb QUERY AVAILABLE_PHYSICAL_MEMORY)
    math(EXPR by_memory "${free_mb} / 640")
    set(wine_sessions ${cores})
    if(by_memory LESS wine_sessions)
      set(wine_sessions ${by_memory})
    endif()
    if(wine_sessions LESS 1)
      set(wine_sessions 1)
    endif()
  endif()
  # The sessions of each DPI: most tests run at 96; a quarter of the 96 ones
  # serve the fewer tests at 144, one each the few at 120 and 192.
  math(EXPR at_144 "(${wine_sessions} + 3) / 4")
  set(WINE_SESSION_DPIS 96 120 144 192)
  set(sessions_at_96 ${wine_sessions})
  set(sessions_at_120 1)
  set(sessions_at_144 ${at_144})
  set(sessions_at_192 1)
  set(resources "")
  set(listed "")
  foreach(dpi IN LISTS WINE_SESSION_DPIS)
    set(ids "")
    foreach(id RANGE 1 ${sessions_at_${dpi}})
      list(APPEND ids "{\"id\": \"${id}\", \"slots\": 1}")
      string(APPEND listed "${dpi} ${id}\n")
    endforeach()
    list(JOIN ids ", " ids)
    list(APPEND resources "\"wine_${dpi}dpi\": [${ids}]")
  endforeach()
  list(JOIN resources ",\n    " resources)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/wine-sessions.json" CONTENT
       "{\n  \"version\": {\"major\": 1, \"minor\": 0},\n  \"local\": [{\n    ${resources}\n  }]\n}\n")
  # The sessions, one a line (DPI and id), for the script that starts them;
  # the first line says how many tests ctest runs side by side.
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/wine-sessions.txt" CONTENT "jobs ${wine_sessions}\n${listed}")
  foreach(script IN ITEMS wine-exec wine-sessions)
    configure_file("${CMAKE_CURRENT_LIST_DIR}/${script}.in" "${CMAKE_BINARY_DIR}/${script}"
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE
                   @ONLY)
  endforeach()
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-exec")
  set(WINE_SESSIONS_IN_USE TRUE)

  # Started before the first test that needs a session, stopped after the
  # last; then no file of the template may have changed, which is what a
  # prefix's write through one of its hard links would do.
  set(sessions "${CMAKE_BINARY_DIR}/wine-sessions")
  add_test(NAME wine_sessions_start COMMAND "${sessions}" start)
  add_test(NAME wine_sessions_stop COMMAND "${sessions}" stop)
  add_test(NAME wine_template_untouched
           COMMAND "${CMAKE_COMMAND}" "-DTEMPLATE=${CMAKE_BINARY_DIR}/wine-template"
                   -P "${PROJECT_SOURCE_DIR}/cmake/check_template.cmake")
  set_tests_properties(wine_sessions_start PROPERTIES FIXTURES_SETUP wine_sessions TIMEOUT 600 LABELS session)
  set_tests_properties(wine_sessions_stop PROPERTIES FIXTURES_CLEANUP wine_sessions TIMEOUT 120 LABELS session)
  set_tests_properties(wine_template_untouched PROPERTIES FIXTURES_CLEANUP wine_sessions
                       DEPENDS wine_sessions_stop TIMEOUT 120 LABELS "session;checks")
endif()

# Every case carries labels that say what kind of test it is, so that
# ctest's -L and -LE choose by kind (README lists them). A test executable's
# own labels are its LABELS, by default `window` for one that makes windows
# in-process and `program` for one named *_program_test or *_programs_test,
# which starts the real programs; a build for this machine adds `native` to
# every case. Its cases that match LONG_CASES add `long`, those that match
# SERIAL `colours`, those run again at another DPI `dpi`, and those that
# hold a window to its reference picture (*LooksAsItsReference*), taken
# under Wine's fonts, `picture`.
#
# A case of a Windows build needs a desktop: under Wine a session of the
# fixture wine_sessions at its DPI, on Windows itself the one desktop of the
# user, which only one test at a time may use.
#
# A list of labels cannot pass through gtest_discover_tests' PROPERTIES, which
# splits it: the cases each call registers are given them by a script of
# their own, which ctest reads once they are listed.
#   set_discovered_case_properties(<the call's TEST_LIST> <dpi> <labels>...)
function(set_discovered_case_properties cases dpi)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${cases}_labels.cmake")
  set(desktop "")
  if(WINE_SESSIONS_IN_USE)
    set(desktop "FIXTURES_REQUIRED wine_sessions RESOURCE_GROUPS wine_${dpi}dpi:1")
  elseif(WIN32)
    set(desktop "RESOURCE_LOCK desktop")
  endif()
  file(CONFIGURE OUTPUT "${script}" CONTENT [=[
foreach(test IN LISTS @cases@)
  set(labels "@ARGN@")
  if(test MATCHES "LooksAsItsReference")
    list(APPEND labels picture)
  endif()
  set_tests_properties("${test}" PROPERTIES LABELS "${labels}" @desktop@)
endforeach()
]=] @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# A test added with add_test that runs one of the build's Windows programs:
# under Wine it needs a session as every discovered case does. (Such a tool
# opens no window, so on Windows itself it needs no desktop of its own.)
#   run_in_wine_session(<test>...)
function(run_in_wine_session)
  if(WINE_SESSIONS_IN_USE)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_sessions RESOURCE_GROUPS wine_96dpi:1)
  endif()
endfunction()

# Test executables list their cases when ctest runs, not at build time, so
# that a cross build does not need Wine until the tests are run.
#   add_gtest_executable(<name> <sources>... [LABELS <labels>...] [LONG_CASES <filter>]
#                        [SERIAL <filter>] [PROPERTIES <test properties>...])
# Every case has a timeout, so that a hang fails in minutes; PROPERTIES may
# give a longer one. The cases that match LONG_CASES, a GoogleTest filter, do
# work that Wine makes slow (a full Links menu takes it some 20 s on a quiet
# machine, minutes on a loaded one with two cores), and get a longer timeout.
# The cases that match SERIAL change what every program of the session sees
# (the system's colours): each case has a session to itself anyway, and
# these are labelled apart. The two filters name different cases.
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
  # A test of a Windows build says what a failure was about with ScopedNote
  # (tests/support/scoped_note.h): GoogleTest's SCOPED_TRACE starts a thread
  # that Wine 8, ending the test process, now and then kills with a fault.
  if(WIN32)
    foreach(source IN LISTS ARG_UNPARSED_ARGUMENTS)
      get_filename_component(source "${source}" ABSOLUTE)
      file(STRINGS "${source}" traces REGEX "SCOPED_TRACE\\(")
      if(traces)
        message(FATAL_ERROR "${source} uses SCOPED_TRACE; a test of a Windows build uses "
                            "testing_support::ScopedNote instead (tests/support/scoped_note.h says why)")
      endif()
    endforeach()
  endif()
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
    set_discovered_case_properties(${name}_long_cases 96 ${labels} long)
    list(APPEND set_apart "${ARG_LONG_CASES}")
  endif()
  if(ARG_SERIAL)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_SERIAL}"
                         TEST_LIST ${name}_serial_cases
                         PROPERTIES TIMEOUT ${TEST_CASE_TIMEOUT} ${ARG_PROPERTIES})
    set_discovered_case_properties(${name}_serial_cases 96 ${labels} colours)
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
  set_discovered_case_properties(${name}_cases 96 ${labels})
endfunction()

# Runs the cases of a test executable that match a GoogleTest filter again at
# another DPI, named "<case>@<dpi>dpi", in a session whose prefix has that
# DPI (Wine reads it when a process starts): 120, 144 or 192. The test finds
# the DPI it should see in TEST_DPI.
#   run_gtests_at_dpi(<test executable> <dpi> <filter>)
function(run_gtests_at_dpi name dpi filter)
  if(NOT WINE_SESSIONS_IN_USE)
    return()  # on Windows itself the DPI is the machine's
  endif()
  if(NOT dpi IN_LIST WINE_SESSION_DPIS)
    message(FATAL_ERROR "No Wine session has ${dpi} DPI; there are sessions of ${WINE_SESSION_DPIS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       TEST_FILTER "${filter}" TEST_SUFFIX "@${dpi}dpi" TEST_LIST ${name}_at_${dpi}_cases
                       PROPERTIES TIMEOUT ${TEST_CASE_TIMEOUT} ENVIRONMENT_MODIFICATION "TEST_DPI=set:${dpi}")
  get_property(labels TARGET ${name} PROPERTY TEST_LABELS)
  set_discovered_case_properties(${name}_at_${dpi}_cases ${dpi} ${labels} dpi)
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
