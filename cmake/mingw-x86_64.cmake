# 64-bit x86 Windows with Debian's mingw-w64 (posix thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(JULIA_MINGW_TRIPLE x86_64-w64-mingw32)
# GCC cannot align the stack beyond 16 bytes on 64-bit Windows, yet spills AVX registers with
# aligned moves; the assembler makes every such move an unaligned one.
set(CMAKE_CXX_FLAGS_INIT -Wa,-muse-unaligned-vector-move)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
