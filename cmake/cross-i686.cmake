# 32-bit x86 with the host compiler: long double and the x87 unit, where doubles are evaluated
# with excess precision unless told otherwise.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER g++)
# Without the gcc-multilib package, which cross compilers conflict with, /usr/include/asm is
# missing; the x86-64 kernel headers serve 32-bit code too.
set(CMAKE_CXX_FLAGS_INIT "-m32 -idirafter /usr/include/x86_64-linux-gnu")
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
