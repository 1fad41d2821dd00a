# Cross-compiles Windows programs on Linux with MinGW-w64's GCC, for the
# target that the including toolchain file names in MINGW_TRIPLE and
# CMAKE_SYSTEM_PROCESSOR, from Debian's package MINGW_PACKAGE. The
# posix-thread variant is the one whose standard library has std::mutex,
# which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)

# Without the compiler, one line that names what to install rather than
# CMake's own account of a compiler it cannot find.
find_program(MINGW_GXX_PATH ${MINGW_TRIPLE}-g++-posix)
if(NOT MINGW_GXX_PATH)
  message(FATAL_ERROR "${MINGW_TRIPLE}-g++-posix is not installed: apt-get install ${MINGW_PACKAGE}")
endif()

set(CMAKE_C_COMPILER   ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
