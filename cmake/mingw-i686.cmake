# 32-bit x86 Windows, the original's target, with Debian's mingw-w64 (posix thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(JULIA_MINGW_TRIPLE i686-w64-mingw32)
# Windows promises callbacks such as window procedures only a 4-byte aligned stack.
set(CMAKE_CXX_FLAGS_INIT -mstackrealign)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
