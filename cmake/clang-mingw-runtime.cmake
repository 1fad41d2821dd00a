# Read by CMake after its Windows platform settings (see
# cmake/clang-mingw-i686.cmake), once per language: the GCC runtime goes
# after every library of a link, libstdc++ first for C++, crtend.o last.
list(JOIN CLANG_MINGW_RUNTIME " " _runtime)
if(NOT CMAKE_C_LINK_EXECUTABLE MATCHES "crtend")
  string(APPEND CMAKE_C_LINK_EXECUTABLE " ${_runtime}")
endif()
if(CMAKE_CXX_LINK_EXECUTABLE AND NOT CMAKE_CXX_LINK_EXECUTABLE MATCHES "crtend")
  string(APPEND CMAKE_CXX_LINK_EXECUTABLE " -lstdc++ ${_runtime}")
endif()
