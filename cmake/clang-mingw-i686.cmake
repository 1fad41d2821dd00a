# Cross-compiles the 32-bit Windows programs with clang instead of GCC, for
# the same target and against the same runtime: MinGW-w64 GCC's libstdc++ and
# libgcc, linked by MinGW-w64's GNU ld. A second compiler that must accept
# every source.
#
# Clang 16 or later: clang 14 rejects libstdc++ 12's <ranges>. Clang's MinGW
# driver cannot find Debian's GCC (its folder "12-posix" is not a version to
# clang), so the headers, libraries and start files are named here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(MINGW_TRIPLE i686-w64-mingw32)
set(CLANG_SUFFIX "-16" CACHE STRING "Suffix of the clang and clang++ to use (clang 16 or later)")
# Without either compiler, one line that names what to install.
find_program(CLANG_CXX_PATH clang++${CLANG_SUFFIX})
find_program(MINGW_GXX_PATH ${MINGW_TRIPLE}-g++-posix)
if(NOT CLANG_CXX_PATH OR NOT MINGW_GXX_PATH)
  message(FATAL_ERROR "The clang build needs clang++${CLANG_SUFFIX} and ${MINGW_TRIPLE}-g++-posix: "
                      "apt-get install clang${CLANG_SUFFIX} g++-mingw-w64-i686")
endif()
set(CMAKE_C_COMPILER   clang${CLANG_SUFFIX})
set(CMAKE_CXX_COMPILER clang++${CLANG_SUFFIX})
set(CMAKE_C_COMPILER_TARGET   ${MINGW_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${MINGW_TRIPLE})
set(CMAKE_RC_COMPILER  ${MINGW_TRIPLE}-windres)

# The folder of the posix-thread GCC's libgcc, libstdc++ and crtbegin.o.
execute_process(COMMAND ${MINGW_TRIPLE}-g++-posix -print-libgcc-file-name
                OUTPUT_VARIABLE _libgcc OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(_gcc_dir "${_libgcc}" DIRECTORY)
set(_mingw_lib "/usr/${MINGW_TRIPLE}/lib")

set(_cxx_headers "${_gcc_dir}/include/c++")
string(JOIN " " CMAKE_CXX_FLAGS_INIT -nostdinc++ "-isystem ${_cxx_headers}"
       "-isystem ${_cxx_headers}/${MINGW_TRIPLE}" "-isystem ${_cxx_headers}/backward")

# GCC's own start files, not MinGW-w64's: its crtbegin.o registers the DWARF
# unwind tables that libgcc's unwinder needs (with MinGW-w64's, every throw
# ends in std::terminate), and its crtend.o closes them, so it must come after
# every library. Hence -nostdlib and the whole list as GCC links it, with
# libssp first, as GCC adds it for -fstack-protector (cmake/WindowsProgram.cmake).
# (GNU ld then warns that libstdc++'s type names differ in size from clang's:
# GCC pads them, the text is the same.) The compile flags reach the link too,
# where -nostdinc++ has nothing to do.
string(JOIN " " CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=bfd -nostdlib "${_mingw_lib}/crt2.o"
       "${_gcc_dir}/crtbegin.o" "-L${_gcc_dir}" "-L${_mingw_lib}" -Wno-unused-command-line-argument)
set(CLANG_MINGW_RUNTIME -lssp_nonshared -lssp
    -lmingw32 -lgcc -lgcc_eh -lmoldname -lmingwex -lmsvcrt -lkernel32 -lpthread -ladvapi32
    -lshell32 -luser32 -lkernel32 -lmingw32 -lgcc -lgcc_eh -lmoldname -lmingwex -lmsvcrt -lkernel32
    "${_gcc_dir}/crtend.o")
# A DLL is linked by clang's own driver: the tests' planted DLL is the only
# one, and it brings its own entry point and no runtime.
string(JOIN " " CMAKE_MODULE_LINKER_FLAGS_INIT -fuse-ld=bfd -Wno-unused-command-line-argument)
# CMake's Windows platform settings, read after this file, write the link
# rule; the override, read after them, appends the runtime to it.
set(CMAKE_USER_MAKE_RULES_OVERRIDE "${CMAKE_CURRENT_LIST_DIR}/clang-mingw-runtime.cmake")

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
