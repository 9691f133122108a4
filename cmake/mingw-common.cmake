# What both Windows toolchains share; included by mingw-i686.cmake and mingw-x86_64.cmake.
set(CMAKE_C_COMPILER ${JULIA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${JULIA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${JULIA_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${JULIA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The .exe runs alone: the C++ and GCC runtimes and winpthreads are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
