# Cross-builds the Windows programs on Debian with mingw-w64 (x86_64, posix threads), linked statically so
# that no compiler runtime DLL has to travel with them, and runs them under Wine for the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KARVUN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KARVUN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KARVUN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KARVUN_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KARVUN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(KARVUN_WINE wine)
if(KARVUN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KARVUN_WINE})
endif()
