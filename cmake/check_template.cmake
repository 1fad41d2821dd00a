# Fails, naming them, on files of a Wine template that changed after it was
# made: what a prefix does when it writes through one of the hard links it
# shares with the template. Nothing, as a rule: Wine writes the registry,
# win.ini and system.ini, and every prefix has copies of its own of those.
#   cmake -DTEMPLATE=<the template's folder> -P check_template.cmake
cmake_minimum_required(VERSION 3.25)  # and with it, GLOB_RECURSE does not follow dosdevices/z: to /
set(made "${TEMPLATE}/.made-by")
if(NOT EXISTS "${made}")
  message(STATUS "No template at ${TEMPLATE} yet: nothing to check")
  return()
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false "${TEMPLATE}/*")
set(changed "")
foreach(file IN LISTS files)
  # IS_NEWER_THAN holds for equal times too: a file changed if it is newer
  # than the stamp and the stamp is not newer than it.
  if(NOT file STREQUAL made AND NOT "${made}" IS_NEWER_THAN "${file}")
    file(RELATIVE_PATH name "${TEMPLATE}" "${file}")
    list(APPEND changed "${name}")
  endif()
endforeach()
if(changed)
  list(JOIN changed "\n  " changed)
  message(FATAL_ERROR "A Wine prefix wrote to files it shares with the template ${TEMPLATE}:\n  ${changed}")
endif()
list(LENGTH files count)
message(STATUS "The template's ${count} files are as it was made")
