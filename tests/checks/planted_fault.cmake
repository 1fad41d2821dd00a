# Plants one fault of planted_faults.cmake in a small tree of its own that
# passes every check, runs the check, and fails unless the check refuses
# the tree naming the place (or, for a case that plants nothing, passes).
#   cmake -DCASE=<name> -DCHECKS=<the checks' folder> -DWORK=<a folder> -P planted_fault.cmake
cmake_minimum_required(VERSION 3.25)
set(tree "${WORK}/${CASE}")
file(REMOVE_RECURSE "${tree}")
find_program(GIT_COMMAND git)

function(git)
  execute_process(COMMAND "${GIT_COMMAND}" -C "${tree}" -c user.name=checks -c user.email=checks@localhost
                          -c core.autocrlf=false ${ARGN}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "git ${ARGN}: ${output}")
  endif()
endfunction()

# A tree with each kind of folder the layering names, each file including
# what it may.
function(make_clean_tree)
  foreach(entry IN ITEMS
      "ui/colours.h|#pragma once"
      "ui/form.h|#pragma once\n#include \"colours.h\""
      "ui/form.cpp|#include \"form.h\""
      "about/frmAuthor.h|#pragma once\n#include \"ui/form.h\""
      "about/frmAuthor.cpp|#include \"frmAuthor.h\""
      "Menu/Main.h|#pragma once\n#include \"ui/form.h\""
      "Menu/Main.cpp|#include \"Main.h\"\n#include \"about/frmAuthor.h\""
      "Menu/winmain.cpp|#include \"Main.h\""
      "Menu/tests/Main_expected.h|#pragma once"
      "Menu/tests/Main_test.cpp|#include \"Main.h\"\n#include \"Main_expected.h\"\n#include \"tests/support/wait.h\""
      "tests/support/wait.h|#pragma once\n#include \"ui/colours.h\""
      "tests/support/wait.cpp|#include \"wait.h\""
      "tests/programs/programs.h|#pragma once\n#include \"tests/support/wait.h\"\n#include \"Menu/tests/Main_expected.h\""
      "tests/programs/programs.cpp.in|#include \"tests/programs/programs.h\""
      "icon/icon_file.h|#pragma once"
      "icon/icon_file.cpp|#include \"icon_file.h\""
      "icon/tests/icon_file_test.cpp|#include \"icon_file.h\"\n#include \"ui/colours.h\""
      "docs/techniques.md|# Techniques"
      "README.md|# Read me"
      ".gitattributes|* text=auto eol=lf\n*.bmp binary"
      "build/aux.h|ignored, as build trees are"
      ".gitignore|build/")
    string(REGEX REPLACE "\\|.*" "" path "${entry}")
    string(REGEX REPLACE "^[^|]*\\|" "" text "${entry}")
    file(WRITE "${tree}/${path}" "${text}\n")
  endforeach()
  if(GIT_COMMAND)
    git(init -q)
    git(add -A)
    git(commit -q -m "A clean tree")
  endif()
endfunction()

# The template as prepare_template leaves it: its files, then its stamp.
function(make_template)
  foreach(path IN ITEMS system.reg user.reg drive_c/windows/win.ini drive_c/windows/system32/user32.dll)
    file(WRITE "${tree}/${path}" "as made\n")
  endforeach()
  file(WRITE "${tree}/.made-by" "wine-8.0\n")
endfunction()

# Writes the file again until its time is past the stamp's, on a file
# system that keeps times to the second or two as on one that keeps them
# to the nanosecond.
function(write_after_stamp path)
  foreach(try RANGE 30)
    file(WRITE "${tree}/${path}" "written by a prefix\n")
    if(NOT "${tree}/.made-by" IS_NEWER_THAN "${tree}/${path}")
      return()
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 0.1)
  endforeach()
  message(FATAL_ERROR "the file system gave ${path} no time after the stamp's")
endfunction()

# Commits `bytes` as the file `path` byte for byte, as a commit made before
# the attributes (or elsewhere) would have them, without the file on disk.
function(commit_as_it_is path bytes)
  file(WRITE "${tree}.blob" "${bytes}")
  execute_process(COMMAND "${GIT_COMMAND}" -C "${tree}" hash-object -w --no-filters "${tree}.blob"
                  OUTPUT_VARIABLE object OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REMOVE "${tree}.blob")
  git(update-index --add --cacheinfo "100644,${object},${path}")
  git(commit -q -m "${CASE}")
endfunction()

set(found FALSE)
function(planted name check how path text place)
  if(NOT name STREQUAL CASE)
    return()
  endif()
  set(found TRUE PARENT_SCOPE)
  string(ASCII 9 tab)
  string(REPLACE "<TAB>" "${tab}" path "${path}")
  if(check STREQUAL "template")
    make_template()
  else()
    set(index_only FALSE)
    if(how STREQUAL "name" AND CMAKE_HOST_WIN32)
      set(index_only TRUE)
    elseif(how STREQUAL "name")
      set(how add)
    endif()
    if(NOT GIT_COMMAND AND (index_only OR how MATCHES "^(commit|eol|crlf)$"))
      message("SKIPPED: no git to commit with")
      return()
    endif()
    make_clean_tree()
  endif()

  if(index_only)
    commit_as_it_is("${path}" "${text}\n")
  elseif(how STREQUAL "add" OR how STREQUAL "commit")
    file(APPEND "${tree}/${path}" "${text}\n")
    if(how STREQUAL "commit")
      git(add -A)
      git(commit -q -m "${name}")
    endif()
  elseif(how STREQUAL "eol")
    file(APPEND "${tree}/.gitattributes" "${text}\n")
    file(WRITE "${tree}/${path}" "echo planted\n")
  elseif(how STREQUAL "crlf")
    commit_as_it_is("${path}" "${text}\r\n")
  elseif(how STREQUAL "touch")
    write_after_stamp("${path}")
  endif()

  if(check STREQUAL "template")
    set(arguments "-DTEMPLATE=${tree}")
  else()
    set(arguments "-DROOT=${tree}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" ${arguments} -P "${CHECKS}/check_${check}.cmake"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(place STREQUAL "")
    if(failed)
      message(FATAL_ERROR "The check refused a tree with nothing planted:\n${output}")
    endif()
  elseif(NOT failed)
    message(FATAL_ERROR "The check passed a tree with ${how} ${path} planted:\n${output}")
  elseif(NOT output MATCHES "${place}")
    message(FATAL_ERROR "The check refused the tree without naming \"${place}\":\n${output}")
  endif()
  message(STATUS "${output}")
  file(REMOVE_RECURSE "${tree}")
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/planted_faults.cmake")
if(NOT found)
  message(FATAL_ERROR "No case ${CASE} in planted_faults.cmake")
endif()
