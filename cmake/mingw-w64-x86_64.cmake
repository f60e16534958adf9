# Cross toolchain for the Windows build: Debian's MinGW-w64 (POSIX threads), 64-bit.
# Libraries, headers and CMake packages are looked up only in the MinGW sysroot and the Windows
# dependency prefix (KOLORA_WINDOWS_PREFIX, made by scripts/setup-windows-deps); programs (moc,
# rcc, the Qt host tools) only on the host. Host pkg-config files are never read.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_kolora_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_kolora_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_kolora_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_kolora_triple}-windres)

if(NOT KOLORA_WINDOWS_PREFIX AND DEFINED ENV{KOLORA_WINDOWS_PREFIX})
  set(KOLORA_WINDOWS_PREFIX "$ENV{KOLORA_WINDOWS_PREFIX}")
endif()
# try_compile projects read this file again: hand them the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KOLORA_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${_kolora_triple})
if(KOLORA_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${KOLORA_WINDOWS_PREFIX}")
  list(APPEND CMAKE_PREFIX_PATH "${KOLORA_WINDOWS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the Windows prefixes' own .pc files.
set(_kolora_pc "")
foreach(_kolora_root IN LISTS CMAKE_FIND_ROOT_PATH)
  string(APPEND _kolora_pc "${_kolora_root}/lib/pkgconfig:")
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} "${_kolora_pc}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
