# Compiler settings shared by every Windows target, and add_windows_program(),
# which wraps a program's window library into a self-contained GUI exe with
# the application icon, manifest and version information.

if(MSVC)
  add_compile_options(/W4 /permissive- /utf-8)
  add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
else()
  # `{sizeof info}` is the Win32 idiom for a structure that starts with its size.
  add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers -ffunction-sections -fdata-sections)
  # GCC and clang both build the sources warning-free; a newer compiler's new
  # warnings can be let through with -DWARNINGS_AS_ERRORS=OFF.
  option(WARNINGS_AS_ERRORS "Fail the build on any compiler warning" ON)
  if(WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
  endif()
  # A static C++ runtime: the exe then imports only DLLs that ship with Windows.
  add_link_options(-static -Wl,--gc-sections $<$<CONFIG:Release,MinSizeRel>:-s>)
endif()
# Windows 7 is the oldest version supported; newer functions are looked up at run time.
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX)

set(PROGRAM_AUTHOR "Quorvel")
set(PROGRAM_COPYRIGHT "Copyright (c) 2026 Quorvel. MIT licence.")
set(_program_templates "${CMAKE_CURRENT_LIST_DIR}")
# The manifest's name for the architecture the exe is built for.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(PROGRAM_ARCHITECTURE amd64)
else()
  set(PROGRAM_ARCHITECTURE x86)
endif()

# add_windows_program(<name> LIBRARY <window library> SOURCES <winmain.cpp>
#                     DESCRIPTION <text>)
function(add_windows_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LIBRARY;DESCRIPTION" "SOURCES")
  set(PROGRAM_NAME "${name}")
  set(PROGRAM_DESCRIPTION "${ARG_DESCRIPTION}")
  set(PROGRAM_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest")
  set(PROGRAM_ICON "${APP_ICON_FILE}")
  configure_file("${_program_templates}/program.manifest.in" "${PROGRAM_MANIFEST}" @ONLY)
  configure_file("${_program_templates}/program.rc.in" "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc" @ONLY)

  add_executable(${name} WIN32 ${ARG_SOURCES} "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc")
  if(MINGW)
    target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/ui/terminate.cpp")
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARY})
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}.rc" PROPERTIES
                              OBJECT_DEPENDS "${PROGRAM_MANIFEST};${APP_ICON_FILE}")
  install(TARGETS ${name} RUNTIME DESTINATION .)
  set_property(GLOBAL APPEND PROPERTY WINDOWS_PROGRAMS ${name})
endfunction()
