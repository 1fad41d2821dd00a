# Compiler settings shared by every Windows target, and add_windows_program(),
# which wraps a program's window library into a self-contained GUI exe with
# the application icon, manifest and version information.

# GCC and clang both build the sources warning-free; a newer compiler's new
# warnings can be let through with -DWARNINGS_AS_ERRORS=OFF.
option(WARNINGS_AS_ERRORS "Fail the build on any compiler warning" ON)
if(MSVC)
  add_compile_options(/W4 /permissive- /utf-8)
  add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
  if(WARNINGS_AS_ERRORS)
    add_compile_options(/WX)
  endif()
  # The static C runtime, as MinGW-w64 links it below.
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  # Hardening beyond what MSVC sets by default (/GS, /DYNAMICBASE, /NXCOMPAT,
  # /TSAWARE, and on x64 /HIGHENTROPYVA): Control Flow Guard; the exe's own
  # imports looked for in the system folder alone (Windows 10 1607 and
  # later); 32-bit code given the whole 4 GB of address space.
  add_compile_options(/guard:cf)
  add_link_options(/guard:cf /DEPENDENTLOADFLAG:0x800)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_link_options(/LARGEADDRESSAWARE)
  endif()
else()
  # `{sizeof info}` is the Win32 idiom for a structure that starts with its size.
  add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers -ffunction-sections -fdata-sections)
  if(WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
  endif()
  # A static C++ runtime: the exe then imports only DLLs that ship with Windows.
  add_link_options(-static -Wl,--gc-sections $<$<CONFIG:Release,MinSizeRel>:-s>)

  # Hardening. Stack canaries, and the string functions checked against the
  # sizes the compiler knows (GCC's libssp, linked statically, has them);
  # ASLR and DEP (GNU ld's defaults, said here for other linkers);
  # terminal-server aware; 32-bit code given the whole 4 GB of address space
  # (nothing here takes a pointer for a signed number); Windows 7 as the
  # oldest subsystem. No Control Flow Guard: GNU ld writes no guard tables,
  # and MinGW-w64 10 has no runtime for it.
  add_compile_options(-fstack-protector-strong)
  add_compile_definitions(_FORTIFY_SOURCE=2)
  # At the link too: there GCC's driver adds libssp for it.
  add_link_options(-fstack-protector-strong)
  add_link_options(-Wl,--dynamicbase -Wl,--nxcompat -Wl,--tsaware
                   -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,1)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    add_link_options(-Wl,--high-entropy-va)
  else()
    add_link_options(-Wl,--large-address-aware)
  endif()
  # The protector's guard, seeded without loading anything, in place of
  # libssp's (runtime/stack_guard.cpp): in every exe made after this.
  add_library(stack_guard STATIC "${PROJECT_SOURCE_DIR}/runtime/stack_guard.cpp")
  link_libraries(stack_guard)
endif()
include("${CMAKE_CURRENT_LIST_DIR}/Reproducible.cmake")
# Windows 7 is the oldest version supported; newer functions are looked up at run time.
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX)

set(PROGRAM_AUTHOR "Quorvel")
set(PROGRAM_PRODUCT "Menu demos")  # the programs are released together, as one product
set(PROGRAM_COPYRIGHT "Copyright (c) 2026 Quorvel. MIT licence.")
set(_program_templates "${CMAKE_CURRENT_LIST_DIR}")
# The manifest's name for the architecture the exe is built for.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(PROGRAM_ARCHITECTURE amd64)
else()
  set(PROGRAM_ARCHITECTURE x86)
endif()

# A program in a folder of its own: its window, a library that the tests
# link too, and the exe, winmain.cpp over that window.
#   add_windows_program(<name> WINDOW <sources>... DESCRIPTION <text>
#                       [LINKS <libraries>...] [FILES <files>...])
# The window library is <name in lower case>_window; it has the folder on its
# include path and links the window layer, the About dialog and LINKS. FILES
# lie beside the exe, in the build and in the release. Each program joins the
# list WINDOWS_PROGRAMS, which everything after the programs takes them from.
function(add_windows_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DESCRIPTION" "WINDOW;LINKS;FILES")
  string(TOLOWER "${name}" lower)
  add_library(${lower}_window STATIC ${ARG_WINDOW})
  target_include_directories(${lower}_window PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${lower}_window PUBLIC ${ARG_LINKS} ui about)

  set(PROGRAM_NAME "${name}")
  set(PROGRAM_DESCRIPTION "${ARG_DESCRIPTION}")
  set(PROGRAM_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest")
  set(PROGRAM_ICON "${APP_ICON_FILE}")
  configure_file("${_program_templates}/program.manifest.in" "${PROGRAM_MANIFEST}" @ONLY)
  configure_file("${_program_templates}/program.rc.in" "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc" @ONLY)

  add_executable(${name} WIN32 winmain.cpp "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc")
  if(MINGW)
    target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/runtime/terminate.cpp")
  endif()
  if(MSVC)
    # Windows 7 as the oldest subsystem; the manifest is the .rc file's, not one the linker writes.
    target_link_options(${name} PRIVATE /SUBSYSTEM:WINDOWS,6.01 /MANIFEST:NO)
  endif()
  target_link_libraries(${name} PRIVATE ${lower}_window)
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}.rc" PROPERTIES
                              OBJECT_DEPENDS "${PROGRAM_MANIFEST};${APP_ICON_FILE}")
  install(TARGETS ${name} RUNTIME DESTINATION .)
  foreach(file IN LISTS ARG_FILES)
    add_custom_command(TARGET ${name} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different
                               "${CMAKE_CURRENT_SOURCE_DIR}/${file}" "$<TARGET_FILE_DIR:${name}>/${file}")
    install(FILES "${file}" DESTINATION .)
  endforeach()
  set_property(GLOBAL APPEND PROPERTY WINDOWS_PROGRAMS ${name})
  set_property(GLOBAL APPEND PROPERTY WINDOWS_PROGRAM_FILES ${ARG_FILES})
endfunction()

# The programs of this build, one a line, in build/<preset>/programs.txt:
# scripts/run and scripts/screenshots read it. Called once every program has joined.
function(write_program_list)
  get_property(programs GLOBAL PROPERTY WINDOWS_PROGRAMS)
  list(JOIN programs "\n" lines)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/programs.txt" CONTENT "${lines}\n")
endfunction()
