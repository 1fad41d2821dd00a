# Fails, naming them, on paths that a checkout on Windows could not hold as
# they are here: two paths that differ only by case (a case-blind file
# system keeps one), names that Windows refuses, and text files that its
# line-end conversion would rewrite. Reads the tracked files and every file
# on disk that git would add (tree_files.cmake).
#   cmake -DROOT=<source tree> -P check_checkout.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/tree_files.cmake")

tree_files("${ROOT}" files)
set(problems "")

# Every path and every folder on the way to it, once each.
set(paths "")
foreach(file IN LISTS files)
  set(path "")
  string(REPLACE "/" ";" parts "${file}")
  foreach(part IN LISTS parts)
    if(path STREQUAL "")
      set(path "${part}")
    else()
      string(APPEND path "/${part}")
    endif()
    list(APPEND paths "${path}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES paths)

# Two paths that differ only by case. (Windows folds more than ASCII's
# letters; these are the ones a name here holds.)
set(clashes "")
foreach(path IN LISTS paths)
  string(TOLOWER "${path}" folded)
  string(MD5 key "${folded}")
  if(DEFINED seen_${key})
    list(APPEND clashes "${seen_${key}} and ${path}")
  else()
    set(seen_${key} "${path}")
  endif()
endforeach()
if(clashes)
  list(JOIN clashes "\n  " clashes)
  string(APPEND problems "Paths that differ only by case:\n  ${clashes}\n")
endif()

# Names that Windows refuses: a device name (with any extension), a trailing
# dot or space, one of <>:"|?*\, or a control character.
string(ASCII 1 first_control)
string(ASCII 31 last_control)
set(refused "")
foreach(path IN LISTS paths)
  get_filename_component(name "${path}" NAME)
  string(TOUPPER "${name}" upper)
  if(upper MATCHES "^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$" OR name MATCHES "[. ]$"
     OR name MATCHES "[<>:\"|?*\\\\]" OR name MATCHES "[${first_control}-${last_control}]")
    list(APPEND refused "${path}")
  endif()
endforeach()
if(refused)
  list(JOIN refused "\n  " refused)
  string(APPEND problems
         "Names that Windows refuses (a device name, a trailing dot or space, <>:\"|?*\\ or a control character):\n"
         "  ${refused}\n")
endif()

# Text files that a checkout with Windows' line ends would rewrite: those
# without eol=lf, and those committed with CR LF all the same. Only git
# converts line ends; without it there is nothing to check.
if(files_FROM_GIT)
  git_lines("${ROOT}" listed ls-files --eol --cached --others --exclude-standard)
  set(rewritten "")
  foreach(line IN LISTS listed)
    # i/<index> w/<work tree> attr/<attributes> TAB path; an untracked
    # file has nothing after i/.
    if(NOT line MATCHES "^i/([^ ]*) +w/([^ ]*) +attr/([^\t]*)\t(.*)$")
      continue()
    endif()
    set(index "${CMAKE_MATCH_1}")
    set(worktree "${CMAKE_MATCH_2}")
    set(attributes "${CMAKE_MATCH_3}")
    git_unquote("${CMAKE_MATCH_4}" path)
    if(index STREQUAL "-text" OR (index STREQUAL "" AND worktree STREQUAL "-text")
       OR attributes MATCHES "(^|[ /])-text" OR attributes MATCHES "binary")
      continue()
    endif()
    if(NOT attributes MATCHES "eol=lf" OR index STREQUAL "crlf" OR index STREQUAL "mixed")
      list(APPEND rewritten "${path}")
    endif()
  endforeach()
  if(rewritten)
    list(REMOVE_DUPLICATES rewritten)
    list(JOIN rewritten "\n  " rewritten)
    string(APPEND problems "Text files that a Windows checkout would rewrite "
                           "(give them eol=lf, or -text for bytes that matter):\n  ${rewritten}\n")
  endif()
else()
  message(STATUS "Not a git checkout: line ends not checked")
endif()

if(problems)
  message(FATAL_ERROR "This tree would not check out as it is on Windows.\n${problems}")
endif()
list(LENGTH files count)
message(STATUS "${count} files check out as they are on Windows")
